// The review window as its creator sets it up.
#include "tests/practice_log/ViewPaperTest.h"

#include "practice_log/FrmViewPaper.h"

std::unique_ptr<FrmViewPaper> ViewPaperTest::window(int trainId, int subject)
{
    auto form = std::make_unique<FrmViewPaper>();
    form->setClientPath(paths.clientPath);
    form->setDataMdbPath(paths.bankPath);
    form->setLocalMdbPath(paths.localPaperMdb);
    form->setIsNet(false);
    form->setSubjectCode(subject);
    form->setTrainID(trainId);
    return form;
}
