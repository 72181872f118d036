#ifndef GUI_NINE_PATCH_CACHE_ZELM_H
#define GUI_NINE_PATCH_CACHE_ZELM_H

#include "Zov_Types.h"

class CGUIBitmapView_Zelm;
class Zelm_Bitmap;
class Zelm_Screen;

/// The stretched pieces of nine-patch images, kept at the sizes they were
/// drawn at: a control that draws the same nine-patch at the same size in
/// every frame (the keys of a keyboard, a row of buttons) blits the pieces
/// made the first time instead of stretching the image again.
///
/// A piece is kept as the stretch gives it before it is blended: its colour
/// (RGB565) and its coverage (A8) at every pixel, so that blending it with
/// the alpha blit gives the pixels the stretch through the alpha map gives,
/// whatever lies beneath, at any global alpha and under any clip. Pieces
/// blitted unscaled (the corners) are kept too, as copies, and so are those
/// the stretch draws at their own size without filtering (it copies them
/// then; filtered, it mixes neighbours even at the same size, and the piece
/// is stretched): their rows, like those of every kept piece, are padded to
/// whole groups of eight pixels that cover nothing, which the alpha blit's
/// vector loop takes without a remainder (narrow pieces cost it most in
/// their remainders). A piece whose source rectangle is one colour at one
/// coverage is kept as that pixel alone and drawn as a fill. Only RGB565
/// images with an A8 alpha map drawn into RGB565 are kept (the board's
/// images and screen), and where the board's loop table draws, a stretched
/// piece only when it is one pixel (that table stretches through an alpha
/// map in a way no kept colour and coverage give); the caller draws anything
/// else from the image itself.
///
/// A piece is found again only under the settings it was made under: its
/// key holds the blit flags (filtering), whether it is stretched or blitted,
/// and whether the loop table or the template loops stretched it (read from
/// the target's render state at every draw, so that a state changed on the
/// screen directly cannot bring back a piece made under the other).
///
/// Memory: the cache holds at most its budget of bytes (the heap blocks of
/// its records and pixels, with the heap's own share of them). The piece
/// used longest ago goes first when a new one needs room, but never one
/// drawn in the current frame: what does not fit then is not kept, and the
/// caller stretches it. The pieces of an image go when the image is
/// unloaded or replaced (Forget); all go when the wrapper's filtering or
/// optimised blitting changes or the wrapper ends (Clear). A piece's rows
/// are its own memory, so the screens may go and come back while it is
/// kept.
///
/// An image's pixels are taken to stay as they were loaded: an application
/// that draws into a loaded image must load it again (or Forget it).
///
/// GUI thread only, like drawing.
class CGUINinePatchCache_Zelm
{
public:
    /// What is drawn: the image's table slot, the source rectangle, the
    /// destination size, the blit flags (filtering) and the draw it stands
    /// for: the stretch (bStretch, at any size, its own included) or the
    /// unscaled alpha blit (the sizes equal).
    struct Piece_t
    {
        unsigned int uiSlot;
        Zov_UInt uiSrcX;
        Zov_UInt uiSrcY;
        Zov_UInt uiSrcWidth;
        Zov_UInt uiSrcHeight;
        Zov_UInt uiDstWidth;
        Zov_UInt uiDstHeight;
        Zov_Flag ulFlags;
        bool bStretch;
    };

    explicit CGUINinePatchCache_Zelm(unsigned int uiBudget);
    ~CGUINinePatchCache_Zelm();

    /// Draws the piece of the image (colour bitmap pkImage, alpha map
    /// pkAlpha) at iX, iY into pkTarget with the global alpha ubAlpha, as
    /// pkTarget->StretchBlitAlpha (or, not bStretch, BlitAlpha) would, from a
    /// kept piece (made on pkScreen when missing). False, having drawn
    /// nothing, when the caller must draw it from the image: a combination
    /// the cache does not keep, or no room.
    bool Draw(Zelm_Screen* pkScreen, Zelm_Bitmap* pkTarget, Zelm_Bitmap* pkImage, Zelm_Bitmap* pkAlpha,
              const Piece_t& rkPiece, Zov_Int iX, Zov_Int iY, Zov_UByte ubAlpha);
    /// Releases every piece of the image in the slot.
    void Forget(unsigned int uiSlot);
    /// Releases every piece.
    void Clear();
    /// The frame drawn so far is finished: its pieces may go for new ones.
    void EndFrame() { ++m_uiFrame; }
    /// The bytes the cache may hold; pieces beyond a new, smaller budget go
    /// at once (those of the current frame included). 0 keeps nothing.
    void SetBudget(unsigned int uiBytes);
    unsigned int GetBudget() const { return m_uiBudget; }
    /// The bytes held now, and the number of pieces.
    unsigned int GetBytes() const { return m_uiBytes; }
    unsigned int GetCount() const { return m_uiCount; }
    /// The pieces made since the cache was created (each made piece was
    /// missing when it was drawn).
    unsigned int GetMade() const { return m_uiMade; }

private:
    struct Entry_t;

    CGUINinePatchCache_Zelm(const CGUINinePatchCache_Zelm&);
    CGUINinePatchCache_Zelm& operator=(const CGUINinePatchCache_Zelm&);

    /// The kept piece, stretched by the loop table when bTable.
    Entry_t* Find(const Piece_t& rkPiece, bool bTable, const Zelm_Bitmap* pkImage, const Zelm_Bitmap* pkAlpha);
    /// A new piece (with bTable only a piece of one pixel), or null.
    Entry_t* Make(Zelm_Screen* pkScreen, Zelm_Bitmap* pkImage, Zelm_Bitmap* pkAlpha, const Piece_t& rkPiece,
                  bool bTable);
    /// The colour and coverage rows of a piece that is not one pixel.
    bool MakePixels(Zelm_Screen* pkScreen, Entry_t* pkEntry, Zelm_Bitmap* pkImage, Zelm_Bitmap* pkAlpha);
    /// Stretches the piece's colour and coverage into the rows given.
    static bool Stretch(Zelm_Screen* pkScreen, const Piece_t& rkPiece, Zelm_Bitmap* pkImage, Zelm_Bitmap* pkAlpha,
                        unsigned char* pubColor, unsigned char* pubCoverage, Zov_UInt uiWidth);
    /// Makes room for uiBytes more, releasing the pieces used longest ago
    /// (none of the current frame); false when that is not enough.
    bool MakeRoom(unsigned int uiBytes);
    void Link(Entry_t* pkEntry);
    void Unlink(Entry_t* pkEntry);
    void Release(Entry_t* pkEntry);

    /// Shown over a kept piece's colour and coverage rows while it is
    /// blitted; made with the first piece kept.
    CGUIBitmapView_Zelm* m_pkColorView;
    CGUIBitmapView_Zelm* m_pkCoverageView;
    /// Most recently used first.
    Entry_t* m_pkFirst;
    Entry_t* m_pkLast;
    unsigned int m_uiBudget;
    unsigned int m_uiBytes;
    unsigned int m_uiCount;
    unsigned int m_uiMade;
    unsigned int m_uiFrame;
};

#endif // GUI_NINE_PATCH_CACHE_ZELM_H
