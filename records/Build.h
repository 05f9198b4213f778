// The feature set of the library variant that is running. Each shared library sets its own
// at load; tests switch between them in one process to check every variant's behaviour.
#pragma once

#include <QString>

struct Build
{
    QString version;             // "2.0.0.92", "2.0.0.80" or "2.0.0.7"
    bool hasKaoShiPath = true;   // exam-folder setting and its placeholder text
    bool hasNoteAnalysis = true; // the notes window's analysis window
    bool hasNoteKz = true;       // a note's flag selecting the "KZ" bank set
    bool hasUnsavedNotePrompt = true;
    bool hasSkinnedControls = true;
    bool hasKnowDot = true; // the knowledge-point window and its entry class
    bool hasTraceLog = true;
    bool hasPrint = true;
    bool hasPaperTitle = true;
    bool hasEssayType = true;
    bool hasClipboardChoices = true;
    bool hasStandardNoteQuestionLook = true; // the notes window sets question text in the standard font
    bool localeStartDate = false;            // a practice's start time written in the locale's date format
    bool globalClasses = true;               // public classes also have a shared per-process instance

    static Build v92();
    static Build v80();
    static Build v7();
};

// The running variant's features (2.0.0.92 until a variant or a test sets another).
const Build& build();
void setBuild(const Build& features);
