#pragma once
// Draws the UI's draw list with OpenGL ES 2 calls and GLSL ES 1.00 shaders only (exactly
// what WebGL 1 offers, so the web build uses the same code).
//
// Per frame: the batches become vertex runs (sprites mapped into their atlas pages, glyphs
// from the shared glyph atlas, plain colours from a white texel); neighbouring batches with
// the same texture, clip and material are drawn with one call. Everything is drawn into a
// persistent offscreen target the size of the drawable, inside the camera's pixel rect:
// a SolidColor camera clears that rect first, a Nothing camera keeps the previous frames (the
// target is cleared only when it is created or resized). The target's camera rect is then
// copied to the screen; the rest of the screen (the letterbox bars) is black.
//
// The target keeps the last frame, so a SolidColor camera draws only what changed: each batch
// becomes a piece (a hash of its state and vertices, and its pixel box), the pieces are
// compared with the last frame's, and only the boxes of pieces that appeared, went or changed
// their stacking are cleared and drawn again, every run that touches them scissored to them.
// A frame in which nothing changed draws nothing and leaves the drawable alone (stats say it
// was not presented, so the loop need not present it). A Nothing camera draws each frame over
// the last one, but only where it can still change the picture: where its pieces changed within
// the camera's trail frames (tiles of the target count how long each has been drawn the same
// way; a tile drawn the same for that long has settled and is left alone).
//
// Colours and sprite pixels are straight alpha and blend as such; internally sprites are
// uploaded premultiplied, so filtering at a picture's transparent edge does not pull in the
// colour of the transparent pixels. Lit materials are multiplied by the global light;
// a non-zero flash draws the shape in white. Software GL pays for each operation of each pixel,
// so every run is drawn the lightest way that gives the same pixels: a variant of the shader
// without the texture fetch (plain colours), the tint (white) or the flash (none) where they
// would change nothing, and opaque plain colours without the blend.
//
// Pictures are uploaded when first drawn; each atlas group (a level's pictures) has pages of
// its own, dropped once the group has gone undrawn for a while (a level that was left).

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/PixelBox.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/Sprite.hpp"

namespace eng {

class Camera;
class World;

class Renderer {
public:
    struct Stats {
        int batches = 0;         // in the draw list
        int drawCalls = 0;       // after merging
        int leanDraws = 0;       // of those, drawn lighter: a shader variant or no blend
        int vertices = 0;        // drawn
        bool redrewAll = false;  // the whole view was drawn again
        int dirtyPixels = 0;     // pixels of the target drawn again
        // Pixels the draws cover, by their pieces' boxes, each layer again, and the copy to the
        // screen: about the fragments the GL shades (overdraw = this / dirtyPixels).
        long long coveredPixels = 0;
        // The drawable holds a new frame to present; false when nothing changed and the
        // drawable was left alone (the platform may skip presenting).
        bool presented = true;
    };

    // Needs a current GL ES 2 (or WebGL) context, which must still be current when the
    // renderer is destroyed. nullptr, and an error in the log and `error`, when the shaders
    // cannot be made.
    static std::unique_ptr<Renderer> Create(std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Places the pictures a build-time layout knows where it says (see AtlasPack); false when
    // the pack was made for other pages than this renderer's (everything is packed as drawn).
    bool UsePack(AtlasPack pack);
    // Packs sprites into the atlas now (at start) instead of on their first use.
    void Preload(const std::vector<SpritePtr>& sprites);
    // Drops every atlas placement; sprites are packed again when next drawn.
    void ClearSpriteAtlas();
    // A group of pictures (Sprite::atlasGroup, a level's) none of which was drawn for this
    // many frames (default 180) gives its atlas pages back; drawn again, its pictures are
    // decoded and packed anew.
    void SetAtlasReleaseFrames(int frames);

    // The world's UI through its main camera, lit by its global light, into a drawable of
    // `drawableSize` pixels. Without a camera the screen is black.
    void Render(const World& world, glm::ivec2 drawableSize);
    // A draw list through `camera` (nullptr: black screen); lit materials get `lightTint`.
    void Draw(const DrawList& list, const Camera* camera, glm::vec3 lightTint,
              glm::ivec2 drawableSize);

    // The next frame draws the whole view again instead of only what changed. Whatever
    // changes every pixel at once without the draw list showing it calls this; a resize, a
    // camera move or zoom and a new background colour are noticed by the renderer itself.
    void RedrawAll();
    // The next frame is copied to the drawable even if nothing changed (to read it back).
    void ShowNextFrame();
    // Off: every run is drawn with the whole shader and blended, rather than in the lightest
    // way that gives the same pixels (to compare the two). On by default.
    void DrawLean(bool on);

    const Stats& stats() const;
    // The target rectangles the last frame drew again (empty: nothing changed).
    const std::vector<PixelBox>& dirtyRects() const;
    const SpriteAtlas& atlas() const;

private:
    Renderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
