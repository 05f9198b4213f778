// The notes window's pictures, drawn in code: the tree's three images (root, bank, note), the
// toolbar's three (modify, save, delete) and the window's icon.
#pragma once

#include <QIcon>
#include <QList>

class FrmNotesPictures
{
public:
    // 1 root ("所有笔记"), 2 bank, 3 note: the images of the tree and the list's small icons.
    static QList<QIcon> tree();
    // 1 modify, 2 save, 3 delete.
    static QList<QIcon> toolbar();
    static QIcon windowIcon();
};
