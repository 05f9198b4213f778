// The caption picture is cut in three so a picture drawn for one width serves any width: its
// rounded ends stay crisp and only the flat middle is stretched.
#include "controls/CanvasSkin.h"

void CanvasSkin::setPicture(Slot slot, PicturePtr picture)
{
    // Only ImgClose0 sizes the glyph, keeping its top-left; a null picture leaves the size as it
    // was, and ImgClose1 never changes it, so the hot glyph is drawn at its own size at the same
    // place.
    if (slot == ImgClose0 && picture)
        mGlyph.setSize(
            QSize(StdPicture::himetricToPixels(picture->Width()), StdPicture::himetricToPixels(picture->Height())));
    mSlots[slot] = std::move(picture);
}

void CanvasSkin::SetInactiveImages()
{
    // The shown slots take the values of the "2" slots. SetActiveImages restores only the caption
    // slots, so left, right and bottom keep the inactive pictures after this.
    mSlots[imgleft] = mSlots[imgleft2];
    mSlots[imgright] = mSlots[imgright2];
    mSlots[imgtop] = mSlots[imgtop2];
    mSlots[imgtopmax] = mSlots[imgtopmax2];
    mSlots[ImgBottom] = mSlots[imgbottom2];
}

void CanvasSkin::SetActiveImages()
{
    mSlots[imgtop] = mSlots[imgtop1];
    mSlots[imgtopmax] = mSlots[imgtopmax1];
}

void CanvasSkin::paintCaption(DrawingContext& dc, int W, int H) const
{
    const PicturePtr& pic = mSlots[imgtop];
    if (!pic)
        return;
    const int w = StdPicture::himetricToPixels(pic->Width());
    const int h = StdPicture::himetricToPixels(pic->Height());
    const QImage& source = pic->image();
    dc.stretchBlt(0, 0, 5, H, source, 0, 0, 5, h);
    // The middle slice maps the source between its 5-pixel ends onto the bar's middle: a 100-pixel
    // picture in a 400-pixel bar stretches 90 source pixels to 390.
    dc.stretchBlt(5, 0, W - 10, H, source, 5, 0, w - 10, h);
    dc.stretchBlt(W - 5, 0, 5, H, source, w - 5, 0, 5, h);
}

void CanvasSkin::drawGlyph(DrawingContext& dc) const
{
    // Only the exact tag "1" picks ImgClose0; any other value, not just "0", draws ImgClose1.
    BltPicture(dc, mSlots[mCloseTag == QLatin1String("1") ? ImgClose0 : ImgClose1], mGlyph.left(), mGlyph.top());
}

void CanvasSkin::BltPicture(DrawingContext& dc, const PicturePtr& pic, int x, int y)
{
    if (!pic)
        return;
    dc.bitBlt(x, y, StdPicture::himetricToPixels(pic->Width()), StdPicture::himetricToPixels(pic->Height()),
              pic->image(), 0, 0);
}
