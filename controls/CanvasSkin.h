// The picture slots of the skinned window frame and what it paints from them: the caption
// picture in three slices (ends unscaled, middle stretched), the close glyph in its normal or
// hot state, and the swap between the active and the inactive look. No widgets: the frame
// hands in the caption bar's image.
#pragma once

#include "platform/ui/DrawingContext.h"
#include "platform/ui/StdPicture.h"

#include <QRect>
#include <QString>
#include <array>

class CanvasSkin
{
public:
    // One slot per hidden image of the frame; each only holds a picture.
    enum Slot {
        imgtop,
        imgtop1,
        imgtop2,
        imgtopmax,
        imgtopmax1,
        imgtopmax2,
        imgleft,
        imgleft1,
        imgleft2,
        imgright,
        imgright1,
        imgright2,
        ImgBottom,
        imgbottom1,
        imgbottom2,
        ImgClose0,
        ImgClose1, // normal and hot close glyph
        SlotCount
    };

    PicturePtr picture(Slot slot) const { return mSlots[slot]; }
    // An image takes its picture's size, so filling ImgClose0 also sizes the glyph.
    void setPicture(Slot slot, PicturePtr picture);

    // Border slots take the inactive pictures too; the active swap leaves them as they are.
    void SetInactiveImages();
    void SetActiveImages();

    // Paints imgtop into a caption bar W x H pixels: 5 px at each end as they are, the middle
    // stretched. Nothing without a picture.
    void paintCaption(DrawingContext& dc, int W, int H) const;

    // The glyph's place in the caption bar's pixels; it starts at its designed place and size.
    QRect glyphRect() const { return mGlyph; }
    void moveGlyph(int left, int top) { mGlyph.moveTo(left, top); }
    // "1" while the normal glyph is shown, "0" while the hot one is.
    const QString& closeTag() const { return mCloseTag; }
    void setCloseTag(const QString& tag) { mCloseTag = tag; }
    // Draws the glyph of the current state at the glyph's place.
    void drawGlyph(DrawingContext& dc) const;

    // Copies the whole picture to (x, y) at its own size; nothing for no picture.
    static void BltPicture(DrawingContext& dc, const PicturePtr& pic, int x, int y);

private:
    std::array<PicturePtr, SlotCount> mSlots;
    QRect mGlyph{365, 4, 19, 20};
    QString mCloseTag = QStringLiteral("1");
};
