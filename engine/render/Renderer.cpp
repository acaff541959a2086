#include "engine/render/Renderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/GlobalLight.hpp"
#include "engine/render/PixelBox.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/UIDraw.hpp"

namespace eng {

namespace {

const char* kVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec2 u_uvScale;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv * u_uvScale;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour (sprites are premultiplied when uploaded, so filtering
// between an opaque and a transparent texel does not pull in the transparent texel's colour);
// vertex colours are straight alpha. The output is premultiplied for the blend. Glyphs are
// white of their coverage, premultiplied like any picture, so text needs no state of its own.
// u_tint: the light's colour x intensity for lit materials, white otherwise.
// u_flash: 1 draws the shape in white.
//
// Software GL pays for every operation of every pixel, so each run is drawn with the cheapest
// variant that gives the same pixels as the whole shader (kFull): no texture fetch for a run of
// plain colours (they read the white solid block, exactly 1), no tint where it is white and no
// flash where there is none (multiplying by 1 and mixing by 0 are exact).
enum Variant : int { kTextured = 1, kTinted = 2, kFlashing = 4, kFull = 7, kVariants = 8 };

std::string FragmentSource(int variant) {
    std::string s = "#version 100\n";
    if (variant & kTextured) s += "#define TEXTURED 1\n";
    if (variant & kTinted) s += "#define TINTED 1\n";
    if (variant & kFlashing) s += "#define FLASHING 1\n";
    s += R"(#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform vec3 u_tint;
uniform float u_flash;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
#ifdef TEXTURED
    vec4 t = texture2D(u_texture, v_uv);
    vec4 c = t * vec4(v_color.rgb * v_color.a, v_color.a);
#else
    vec4 c = vec4(v_color.rgb * v_color.a, v_color.a);
#endif
#ifdef FLASHING
    c.rgb = mix(c.rgb * u_tint, vec3(c.a), u_flash);
#elif defined(TINTED)
    c.rgb = c.rgb * u_tint;
#endif
    gl_FragColor = c;
}
)";
    return s;
}

const char* kBlitVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

const char* kBlitFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv);
}
)";

enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2 };

struct GpuVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};
static_assert(sizeof(GpuVertex) == 20);

uint8_t ToByte(float c) {
    return static_cast<uint8_t>(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f);
}

PixelBox Union(const PixelBox& a, const PixelBox& b);

// A run of vertices drawn with one call. Texture 0: only glyphs and plain colours, which every
// page carries a copy of (the glyph region), so the run can take any page's texture.
struct Command {
    GLuint texture = 0;
    bool region = true;  // the texture carries the glyph region (0 stands for one that does)
    // Texture coordinates x this = the texture's own: a page that carries the glyph region takes
    // them in units of a full page, whatever its size (powers of two, so the scale is exact).
    glm::vec2 uvScale{1.f};
    glm::vec3 tint{1.f};
    bool flash = false;
    bool textured = true;  // reads a picture or glyphs (else plain colours only)
    bool opaque = false;   // plain colours only, all of full alpha: drawn without blending
    PixelBox scissor;
    PixelBox box;  // the pixels the run can touch (inside the scissor)
    GLint first = 0;
    GLsizei count = 0;
    bool SameState(const Command& o) const {
        return (texture == o.texture || (!texture && o.region) || (!o.texture && region)) &&
               tint == o.tint && flash == o.flash && scissor == o.scissor;
    }
    // Takes `o`'s vertices (drawn after its own) into this run.
    void Join(const Command& o) {
        if (!texture) {
            texture = o.texture;
            region = o.region;
            uvScale = o.uvScale;
        }
        count += o.count;
        box = Union(box, o.box);
        textured = textured || o.textured;
        opaque = opaque && o.opaque;
    }
};

// What one batch put on screen: a hash of its GL state and vertices, and where it lands. Two
// frames whose pieces match in the same order draw the same pixels.
struct Piece {
    uint64_t hash = 0;
    PixelBox box;
    bool operator==(const Piece&) const = default;
};

uint64_t Mix(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i)
        h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// The same over whole 32-bit words (vertex data), a word at a time.
uint64_t MixWords(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 4 <= bytes; i += 4) {
        uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    return Mix(h, p + i, bytes - i);
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long Area(const PixelBox& b) {
    return b.Empty() ? 0 : (long long)b.width * b.height;
}

// Few rectangles for many: overlapping ones merge, and past `most` the pair whose union wastes
// the fewest pixels merges (a long list becomes one box).
void Coalesce(std::vector<PixelBox>& boxes, size_t most) {
    std::erase_if(boxes, [](const PixelBox& b) { return b.Empty(); });
    if (boxes.size() > 64) {
        PixelBox all;
        for (const PixelBox& b : boxes)
            all = Union(all, b);
        boxes.assign(1, all);
        return;
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j)
                if (!boxes[i].Intersect(boxes[j]).Empty()) {
                    boxes[i] = Union(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
    }
    while (boxes.size() > most) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                long long waste = Area(Union(boxes[i], boxes[j])) - Area(boxes[i]) - Area(boxes[j]);
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        boxes[bi] = Union(boxes[bi], boxes[bj]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(bj));
        Coalesce(boxes, most);  // the union may now overlap others
    }
}

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glBindAttribLocation(p, kPosition, "a_position");
    glBindAttribLocation(p, kUv, "a_uv");
    glBindAttribLocation(p, kColor, "a_color");
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        error = std::string("shader program does not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Every pixel of the RGBA run is opaque (premultiplying would change nothing).
bool Opaque(const uint8_t* px, size_t bytes) {
    for (size_t i = 3; i < bytes; i += 4)
        if (px[i] != 255) return false;
    return true;
}

void Premultiply(uint8_t* px, size_t bytes) {
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        unsigned a = px[i + 3];
        if (a == 255) continue;  // opaque: already premultiplied (most of a wallpaper)
        for (size_t k = 0; k < 3; ++k)
            px[i + k] = uint8_t((px[i + k] * a + 127) / 255);
    }
}

GLuint NewTexture(GLint filter) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

struct Renderer::Impl {
    // The fragment shader's variants (see Variant), linked when first wanted: the whole one at
    // start, the others from the second frame on, one a frame, so the first frame compiles no
    // more than it must. Until a variant is linked its runs take the whole shader.
    struct Program {
        GLuint id = 0;
        bool failed = false;
        GLint uViewProjection = -1, uTexture = -1, uUvScale = -1, uTint = -1, uFlash = -1;
    };
    Program programs[kVariants];
    bool variants = true;        // off: every run takes the whole shader and the blend
    bool variantsReady = false;  // a frame has been drawn
    GLuint blitProgram = 0;
    GLint uBlitTexture = -1;
    GLuint vbo = 0, blitVbo = 0;
    GLint maxTextureSize = 2048;

    // The shared glyph atlas on the GPU (the glyph region: white of the coverage, with its solid
    // block for plain colours) in a texture of its own, and copied into the reserved corner of
    // every atlas page when `shared`, so that text, plain colours and the pictures of a page
    // draw with one call.
    GLuint glyphs = 0;
    bool glyphsUploaded = false;
    uint32_t glyphGeneration = 0;
    glm::ivec2 glyphSize{0};
    glm::ivec2 region{0};
    bool shared = false;

    SpriteAtlas atlas;
    std::vector<GLuint> pages;  // one texture per atlas page (0: too large to exist)

    // The persistent target.
    GLuint fbo = 0, target = 0;
    glm::ivec2 targetSize{0};

    DrawList list;
    std::vector<GpuVertex> vertices;
    std::vector<Command> commands;
    std::vector<const Sprite*> unplaced;
    Stats stats;

    // Atlas groups (a level's pictures): the frame each was last drawn in.
    uint64_t frame = 0;
    int releaseAfter = 180;
    std::map<std::string, uint64_t> groupDrawn;

    // Lets go of the pages of every group not drawn for `releaseAfter` frames.
    void ReleaseIdleGroups() {
        for (auto it = groupDrawn.begin(); it != groupDrawn.end();) {
            if (frame - it->second <= uint64_t(std::max(releaseAfter, 1))) {
                ++it;
                continue;
            }
            for (int page : atlas.ReleaseGroup(it->first))
                if (size_t(page) < pages.size() && pages[size_t(page)]) {
                    glDeleteTextures(1, &pages[size_t(page)]);
                    pages[size_t(page)] = 0;
                }
            it = groupDrawn.erase(it);
        }
    }
    // What the target holds: the pieces of the last frame drawn into it, and what they were
    // drawn through. Anything that changes every pixel at once sets `redrawAll`.
    std::vector<Piece> pieces, previous;
    std::vector<PixelBox> dirty;
    std::vector<size_t> splits;
    std::vector<GpuVertex> sorted;
    std::vector<std::vector<size_t>> groupRuns;
    bool redrawAll = true;
    glm::mat4 lastViewProjection{0.f};
    PixelBox lastView;
    PixelBox lastWhole;
    glm::vec4 lastBackground{-1.f};
    bool lastSolid = false;
    bool showNext = true;  // the next frame copies the target to the drawable even if unchanged

    // Where each piece's vertices are drawn (its run after regrouping), so that a rectangle
    // draws only the pieces over it.
    struct Span {
        GLint first = 0;
        GLsizei count = 0;
        PixelBox box;
        size_t command = 0;
    };
    std::vector<Span> spans;
    std::vector<std::vector<size_t>> commandSpans;
    // A camera that keeps its frames: the target's tiles and the frames each has been drawn
    // the same way since what covers it last changed.
    static constexpr int kTile = 32;
    static constexpr size_t kTrailRuns = 48;  // tile rectangles before tiles grow
    static constexpr size_t kTrailRects = 16;
    glm::ivec2 tiles{0};
    std::vector<uint16_t> tileAge;
    std::vector<uint8_t> live;

    explicit Impl(int pageSize) : atlas(std::min(pageSize, 2048)) {}

    ~Impl() {
        for (GLuint p : pages)
            if (p) glDeleteTextures(1, &p);
        GLuint textures[] = {glyphs, target};
        for (GLuint t : textures)
            if (t) glDeleteTextures(1, &t);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (blitVbo) glDeleteBuffers(1, &blitVbo);
        for (const Program& p : programs)
            if (p.id) glDeleteProgram(p.id);
        if (blitProgram) glDeleteProgram(blitProgram);
    }

    bool LinkVariant(int variant, std::string& why) {
        Program& p = programs[variant];
        const std::string fs = FragmentSource(variant);
        p.id = Link(kVertexShader, fs.c_str(), why);
        if (!p.id) {
            p.failed = true;
            return false;
        }
        p.uViewProjection = glGetUniformLocation(p.id, "u_viewProjection");
        p.uTexture = glGetUniformLocation(p.id, "u_texture");
        p.uUvScale = glGetUniformLocation(p.id, "u_uvScale");
        p.uTint = glGetUniformLocation(p.id, "u_tint");
        p.uFlash = glGetUniformLocation(p.id, "u_flash");
        return true;
    }

    // The lightest variant that draws `c` as the whole shader does, if it is linked (or may
    // be linked now: `budget` links left this frame); else the whole shader.
    int VariantFor(const Command& c, int& budget) {
        if (!variants || !variantsReady) return kFull;
        int v = (c.textured ? kTextured : 0) | (c.tint != glm::vec3(1.f) ? kTinted : 0);
        if (c.flash) v |= kFlashing | kTinted;
        Program& p = programs[v];
        if (p.id) return v;
        if (p.failed || budget <= 0) return kFull;
        --budget;
        std::string why;
        if (LinkVariant(v, why)) return v;
        Log::Error("Renderer: " + why + " (the whole shader draws instead)");
        return kFull;
    }

    // Textures for pages the atlas added, then the pixels of newly placed sprites. A page that is
    // one picture is made straight from its decoded pixels, and those are let go, before any
    // other page is made: no zeroed texture, no padded copy, and the decoded picture gone before
    // the next allocation raises the peak.
    void Upload(const std::vector<const Sprite*>& placed) {
        redrawAll = true;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const size_t firstNew = pages.size();
        pages.resize(size_t(atlas.pageCount()), 0);
        auto tooLarge = [&](const Sprite& s) {
            Log::Error("Renderer: sprite '" + s.name + "' (" + std::to_string(s.width) + "x" +
                       std::to_string(s.height) + ") is larger than this GPU's textures (" +
                       std::to_string(maxTextureSize) + "); it draws as a plain colour");
        };
        auto fits = [&](glm::ivec2 ext) {
            return ext.x <= maxTextureSize && ext.y <= maxTextureSize;
        };
        for (const Sprite* s : placed) {
            const AtlasPlacement* p = atlas.Find(*s);
            if (!p || p->page < 0 || size_t(p->page) < firstNew || !atlas.PageIsPicture(p->page))
                continue;
            if (!fits(atlas.pageExtent(p->page))) {
                tooLarge(*s);
                continue;
            }
            GLuint t = NewTexture(GL_LINEAR);
            pages[size_t(p->page)] = t;
            if (!s->LoadPixels()) {
                // Drawn as nothing, as a picture that cannot be decoded is on a packed page.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, s->width, s->height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, nullptr);
                continue;
            }
            // Its own pixels premultiplied where it has any to change: a sprite read from a file
            // lets them go right after, one made in memory keeps its own.
            std::vector<uint8_t> copy;
            uint8_t* px = s->pixels.data();
            const size_t bytes = size_t(s->width) * size_t(s->height) * 4;
            if (!Opaque(px, bytes)) {
                if (!s->source) {
                    copy.assign(px, px + bytes);
                    px = copy.data();
                }
                Premultiply(px, bytes);
            }
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, s->width, s->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, px);
            s->ReleasePixels();
        }
        for (size_t i = firstNew; i < pages.size(); ++i) {
            const glm::ivec2 ext = atlas.pageExtent(int(i));
            if (pages[i] || atlas.PageIsPicture(int(i)) || !fits(ext)) continue;
            GLuint t = NewTexture(GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ext.x, ext.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            if (shared && atlas.PageKeepsReserve(int(i)))
                UploadRegion({t}, {0, 0, region.x, region.y});
            pages[i] = t;
        }
        const int pad = atlas.padding();
        for (const Sprite* s : placed) {
            const AtlasPlacement* p = atlas.Find(*s);
            if (!p || p->page < 0 || atlas.PageIsPicture(p->page)) continue;
            GLuint t = pages[size_t(p->page)];
            if (!t) {
                tooLarge(*s);
                continue;
            }
            // Pictures read from files are decoded for the upload and let go after it.
            if (!s->LoadPixels()) continue;
            std::vector<uint8_t> padded = SpriteAtlas::PaddedPixels(*s, pad);
            s->ReleasePixels();
            Premultiply(padded.data(), padded.size());
            glBindTexture(GL_TEXTURE_2D, t);
            glTexSubImage2D(GL_TEXTURE_2D, 0, p->x - pad, p->y - pad, p->width + 2 * pad,
                            p->height + 2 * pad, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
        }
    }

    // Rectangle `r` of the glyph region, as RGBA (premultiplied white of the coverage), into
    // each of `textures` (the region's own texture and the pages' copies, all RGBA: one texture
    // format, so the GPU filters text alike whichever it is drawn from). A band of rows at a
    // time, through a buffer let go at the end: the whole region as RGBA is megabytes that
    // nothing needs once uploaded.
    void UploadRegion(const std::vector<GLuint>& textures, AtlasRect r) {
        const GlyphAtlas& ga = Fonts::Atlas();
        r.x = std::clamp(r.x, 0, region.x);
        r.y = std::clamp(r.y, 0, region.y);
        r.width = std::min(r.width, region.x - r.x);
        r.height = std::min(r.height, region.y - r.y);
        if (r.Empty() || textures.empty()) return;
        constexpr int kBand = 64;
        const int band = std::min(r.height, kBand);
        std::vector<uint8_t> rgba(size_t(r.width) * size_t(band) * 4);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int y0 = 0; y0 < r.height; y0 += band) {
            const int rows = std::min(band, r.height - y0);
            std::fill(rgba.begin(), rgba.end(), uint8_t(0));
            for (int y = 0; y < rows; ++y) {
                const int row = r.y + y0 + y;
                if (row >= ga.Height()) continue;
                const uint8_t* src = ga.Pixels().data() + size_t(row) * size_t(ga.Width());
                const int n = std::clamp(ga.Width() - r.x, 0, r.width);
                uint8_t* out = &rgba[size_t(y) * size_t(r.width) * 4];
                for (int x = 0; x < n; ++x)
                    std::memset(out + size_t(x) * 4, src[r.x + x], 4);
            }
            for (GLuint t : textures) {
                glBindTexture(GL_TEXTURE_2D, t);
                glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y + y0, r.width, rows, GL_RGBA,
                                GL_UNSIGNED_BYTE, rgba.data());
            }
        }
    }

    // The glyph atlas: all of it when new or wiped, else just the rows and columns written;
    // into the region's own texture and every page's copy.
    void UploadGlyphs() {
        GlyphAtlas& ga = Fonts::Atlas();
        const bool whole = !glyphsUploaded || ga.Generation() != glyphGeneration;
        if (!glyphsUploaded) {
            glBindTexture(GL_TEXTURE_2D, glyphs);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, region.x, region.y, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        }
        if (whole || ga.IsDirty()) {
            std::vector<GLuint> targets{glyphs};
            if (shared)
                for (size_t i = 0; i < pages.size(); ++i)
                    if (pages[i] && atlas.PageKeepsReserve(int(i))) targets.push_back(pages[i]);
            UploadRegion(targets, whole ? AtlasRect{0, 0, region.x, region.y} : ga.DirtyRect());
        }
        if (whole) redrawAll = true;
        glyphsUploaded = true;
        glyphGeneration = ga.Generation();
        ga.ClearDirty();
    }

    // (Re)makes the offscreen target at the drawable's size and clears it once.
    bool EnsureTarget(glm::ivec2 size, glm::vec4 clear) {
        if (target && size == targetSize) return true;
        if (!fbo) glGenFramebuffers(1, &fbo);
        if (target) glDeleteTextures(1, &target);
        target = NewTexture(GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Renderer: the offscreen target (" + std::to_string(size.x) + "x" +
                       std::to_string(size.y) + ") is incomplete (status " +
                       std::to_string(status) + ")");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteTextures(1, &target);
            target = 0;
            return false;
        }
        targetSize = size;
        redrawAll = true;
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, size.x, size.y);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }

    void Build(const DrawList& dl, const Camera& camera, glm::vec3 lightTint, glm::ivec2 size) {
        vertices.clear();
        commands.clear();
        pieces.clear();
        spans.clear();
        size_t mark = 0;
        const size_t vertexCount = dl.vertices.size();
        // World to target pixels, exactly as the viewport and projection map them: through the
        // camera's whole pixel rect, which a zoomed view stretches past the target.
        const PixelRect& rect = camera.pixelRect();
        const PixelBox view =
            PixelBox::Round(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
        const glm::mat4 vp = camera.viewProjection();
        const glm::vec2 half{float(view.width) * 0.5f, float(view.height) * 0.5f};
        const glm::vec2 origin = glm::vec2(float(view.x), float(view.y)) + half;
        // Glyph and plain-colour texture coordinates (the centre of a texel inside the solid
        // block, where filtering reads that texel alone): in page units when the pages carry the
        // glyph region (the region's own texture scales them, see u_uvScale), else in the
        // region's.
        const glm::vec2 space = shared ? glm::vec2(float(atlas.pageSize())) : glm::vec2(region);
        const glm::vec2 glyphUv = glm::vec2(glyphSize) / space;
        const AtlasRect solid = Fonts::Atlas().Solid();
        const glm::vec2 solidUv = (glm::vec2(float(solid.x), float(solid.y)) + 1.5f) / space;
        for (const DrawBatch& b : dl.batches) {
            if (b.indexCount == 0) continue;
            Command c;
            c.scissor = ScissorBox(camera, b.clip, size);
            if (c.scissor.Empty()) continue;
            const AtlasPlacement* place = nullptr;
            const bool glyph = b.source == DrawSource::Glyphs;
            c.texture = shared ? 0 : glyphs;
            if (b.source == DrawSource::Sprite && b.sprite) {
                place = atlas.Find(*b.sprite);
                if (place && place->page >= 0 && size_t(place->page) < pages.size() &&
                    pages[size_t(place->page)]) {
                    c.texture = pages[size_t(place->page)];
                    c.region = shared && atlas.PageKeepsReserve(place->page);
                    if (c.region) {
                        const glm::vec2 ext = atlas.pageExtent(place->page);
                        c.uvScale = glm::vec2(float(atlas.pageSize())) / ext;
                    }
                } else
                    place = nullptr;
            }
            c.tint = b.material.lit ? lightTint : glm::vec3(1.f);
            c.flash = b.material.flash != 0;
            c.first = static_cast<GLint>(vertices.size());
            const uint32_t end =
                std::min<uint32_t>(b.firstIndex + b.indexCount, uint32_t(dl.indices.size()));
            // Each graphic's triangles are a piece of their own.
            splits.assign(1, vertices.size());
            while (mark < dl.graphicStarts.size() && dl.graphicStarts[mark] < b.firstIndex)
                ++mark;
            for (uint32_t i = b.firstIndex; i < end; ++i) {
                for (; mark < dl.graphicStarts.size() && dl.graphicStarts[mark] <= i; ++mark)
                    if (dl.graphicStarts[mark] == i && vertices.size() > splits.back())
                        splits.push_back(vertices.size());
                uint32_t index = dl.indices[i];
                if (index >= vertexCount) continue;
                const DrawVertex& dv = dl.vertices[index];
                glm::vec2 uv = place ? SpriteAtlas::MapUv(*place, dv.uv) / c.uvScale
                                     : (glyph ? dv.uv * glyphUv : solidUv);
                vertices.push_back({dv.position.x, dv.position.y, uv.x, uv.y, ToByte(dv.color.r),
                                    ToByte(dv.color.g), ToByte(dv.color.b), ToByte(dv.color.a)});
            }
            // Whole triangles only.
            size_t n = vertices.size() - size_t(c.first);
            vertices.resize(size_t(c.first) + n - n % 3);
            c.count = static_cast<GLsizei>(vertices.size() - size_t(c.first));
            if (c.count == 0) continue;
            c.textured = place || glyph;
            c.opaque = !c.textured;
            for (size_t i = size_t(c.first); c.opaque && i < vertices.size(); ++i)
                c.opaque = vertices[i].a == 255;
            uint64_t state = 0xcbf29ce484222325ull;
            state = Mix(state, &c.texture, sizeof c.texture);
            const uint8_t flags[2] = {uint8_t(glyph), uint8_t(c.flash)};
            state = Mix(state, flags, sizeof flags);
            state = Mix(state, &c.tint, sizeof c.tint);
            state = Mix(state, &c.scissor, sizeof c.scissor);
            splits.push_back(vertices.size());
            const size_t firstSpan = spans.size();
            for (size_t k = 0; k + 1 < splits.size(); ++k) {
                const size_t from = splits[k], to = std::min(splits[k + 1], vertices.size());
                if (to <= from) continue;
                // Where it lands (a pixel of margin for filtering) and what it is.
                glm::vec2 lo{1e30f}, hi{-1e30f};
                for (size_t i = from; i < to; ++i) {
                    glm::vec4 clip = vp * glm::vec4(vertices[i].x, vertices[i].y, 0.f, 1.f);
                    glm::vec2 px = origin + glm::vec2(clip) / clip.w * half;
                    lo = glm::min(lo, px);
                    hi = glm::max(hi, px);
                }
                lo = glm::clamp(lo, glm::vec2(-1e6f), glm::vec2(1e6f));
                hi = glm::clamp(hi, glm::vec2(-1e6f), glm::vec2(1e6f));
                PixelBox box = PixelBox{int(std::floor(lo.x)) - 1, int(std::floor(lo.y)) - 1,
                                        int(std::ceil(hi.x)) - int(std::floor(lo.x)) + 2,
                                        int(std::ceil(hi.y)) - int(std::floor(lo.y)) + 2}
                                   .Intersect(c.scissor);
                if (box.Empty()) continue;
                pieces.push_back(
                    {MixWords(state, &vertices[from], (to - from) * sizeof(GpuVertex)), box});
                spans.push_back({GLint(from), GLsizei(to - from), box, 0});
                c.box = Union(c.box, box);
            }
            if (c.box.Empty()) {  // wholly outside its clip: not drawn at all
                vertices.resize(size_t(c.first));
                continue;
            }
            if (!commands.empty() && commands.back().SameState(c) &&
                commands.back().first + commands.back().count == c.first)
                commands.back().Join(c);
            else
                commands.push_back(c);
            for (size_t k = firstSpan; k < spans.size(); ++k)
                spans[k].command = commands.size() - 1;
        }
    }

    // Fewer calls: a run joins an earlier run of the same state when it overlaps none of the
    // runs drawn between them, so moving it earlier changes no pixel. Looks back a bounded
    // number of runs.
    void Regroup() {
        constexpr size_t kLookBack = 64;
        std::vector<Command> groups;
        groupRuns.clear();
        for (size_t i = 0; i < commands.size(); ++i) {
            const Command& c = commands[i];
            size_t target = groups.size();
            for (size_t back = 0; back < std::min(kLookBack, groups.size()); ++back) {
                const size_t g = groups.size() - 1 - back;
                if (groups[g].SameState(c)) {
                    target = g;
                    break;
                }
                if (!groups[g].box.Intersect(c.box).Empty()) break;
            }
            if (target == groups.size()) {
                groups.push_back(c);
                groupRuns.push_back({i});
            } else {
                groups[target].Join(c);
                groupRuns[target].push_back(i);
            }
        }
        if (groups.size() == commands.size()) return;
        // Each piece's vertices move with its run.
        std::vector<GLint> moved(commands.size());
        std::vector<size_t> groupOf(commands.size());
        GLint next = 0;
        for (size_t g = 0; g < groups.size(); ++g)
            for (size_t i : groupRuns[g]) {
                moved[i] = next - commands[i].first;
                groupOf[i] = g;
                next += commands[i].count;
            }
        for (Span& sp : spans) {
            sp.first += moved[sp.command];
            sp.command = groupOf[sp.command];
        }
        sorted.clear();
        sorted.reserve(vertices.size());
        for (size_t g = 0; g < groups.size(); ++g) {
            groups[g].first = static_cast<GLint>(sorted.size());
            for (size_t i : groupRuns[g]) {
                const Command& c = commands[i];
                sorted.insert(sorted.end(), vertices.begin() + c.first,
                              vertices.begin() + c.first + c.count);
            }
        }
        vertices.swap(sorted);
        commands.swap(groups);
    }

    // The rectangles where this frame's pieces differ from what the target holds: pieces that
    // are new or gone, and pieces that now stack in another order over the ones they passed.
    // `most` rectangles at most (0: every changed box as it is).
    void FindDirty(size_t most) {
        dirty.clear();
        size_t head = 0;
        while (head < pieces.size() && head < previous.size() && pieces[head] == previous[head])
            ++head;
        size_t tail = 0;
        while (tail < pieces.size() - head && tail < previous.size() - head &&
               pieces[pieces.size() - 1 - tail] == previous[previous.size() - 1 - tail])
            ++tail;
        const size_t newEnd = pieces.size() - tail, oldEnd = previous.size() - tail;
        if (head == newEnd && head == oldEnd) return;
        std::unordered_map<uint64_t, std::vector<size_t>> old;
        auto key = [](const Piece& p) {
            uint64_t h = p.hash;
            return Mix(h, &p.box, sizeof p.box);
        };
        for (size_t i = oldEnd; i-- > head;)
            old[key(previous[i])].push_back(i);  // last first, so back() is the earliest
        std::vector<bool> kept(previous.size(), false);
        size_t highest = 0;
        bool any = false;
        for (size_t i = head; i < newEnd; ++i) {
            auto it = old.find(key(pieces[i]));
            if (it == old.end() || it->second.empty()) {
                dirty.push_back(pieces[i].box);
                continue;
            }
            size_t was = it->second.back();
            it->second.pop_back();
            kept[was] = true;
            if (any && was < highest) dirty.push_back(pieces[i].box);
            highest = any ? std::max(highest, was) : was;
            any = true;
        }
        for (size_t i = head; i < oldEnd; ++i)
            if (!kept[i]) dirty.push_back(previous[i].box);
        if (most) Coalesce(dirty, most);
    }

    // A camera that keeps the previous frames draws each frame over the last, so a pixel is
    // drawn again wherever what covers it changed within the camera's trail frames (a trail
    // still fading) and left alone where it has settled: drawing the same over it again would
    // not change it. The target is cut into tiles that count the frames they have been drawn
    // the same way; the tiles still settling become a few rectangles.
    void FindTrailDirty(const PixelBox& view, int settle, bool all) {
        const glm::ivec2 grid = (targetSize + (kTile - 1)) / kTile;
        if (grid != tiles) {
            tiles = grid;
            all = true;
        }
        tileAge.resize(size_t(tiles.x) * size_t(tiles.y));
        const int tx0 = std::max(view.x / kTile, 0), ty0 = std::max(view.y / kTile, 0);
        const int tx1 = std::min((view.x + view.width + kTile - 1) / kTile, tiles.x);
        const int ty1 = std::min((view.y + view.height + kTile - 1) / kTile, tiles.y);
        if (all)
            std::fill(tileAge.begin(), tileAge.end(), uint16_t(0));
        else {
            FindDirty(0);
            for (const PixelBox& raw : dirty) {
                const PixelBox b = raw.Intersect(view);
                if (b.Empty()) continue;
                for (int y = b.y / kTile; y <= (b.y + b.height - 1) / kTile; ++y)
                    for (int x = b.x / kTile; x <= (b.x + b.width - 1) / kTile; ++x)
                        tileAge[size_t(y) * size_t(tiles.x) + size_t(x)] = 0;
            }
        }
        dirty.clear();
        // Live tiles, as runs along rows joined with the same run of the row below; where
        // that leaves many, the same over tiles twice as large.
        int cols = tx1 - tx0, rows = ty1 - ty0;
        if (cols <= 0 || rows <= 0) return;
        live.assign(size_t(cols) * size_t(rows), 0);
        bool any = false;
        for (int y = ty0; y < ty1; ++y)
            for (int x = tx0; x < tx1; ++x) {
                uint16_t& age = tileAge[size_t(y) * size_t(tiles.x) + size_t(x)];
                if (age >= settle) continue;
                ++age;
                live[size_t(y - ty0) * size_t(cols) + size_t(x - tx0)] = 1;
                any = true;
            }
        if (!any) return;
        int cell = kTile;
        std::vector<PixelBox> runs;
        for (;;) {
            runs.clear();
            std::vector<size_t> open;  // runs of the row before, by their start
            for (int y = 0; y < rows; ++y) {
                std::vector<size_t> now;
                for (int x = 0; x < cols;) {
                    if (!live[size_t(y) * size_t(cols) + size_t(x)]) {
                        ++x;
                        continue;
                    }
                    int end = x;
                    while (end < cols && live[size_t(y) * size_t(cols) + size_t(end)])
                        ++end;
                    size_t joined = runs.size();
                    for (size_t o : open)
                        if (runs[o].x == x && runs[o].width == end - x) joined = o;
                    if (joined == runs.size())
                        runs.push_back({x, y, end - x, 1});
                    else
                        ++runs[joined].height;
                    now.push_back(joined);
                    x = end;
                }
                open.swap(now);
            }
            if (runs.size() <= kTrailRuns || (cols <= 2 && rows <= 2)) break;
            const int c2 = (cols + 1) / 2, r2 = (rows + 1) / 2;
            std::vector<uint8_t> coarse(size_t(c2) * size_t(r2), 0);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < cols; ++x)
                    coarse[size_t(y / 2) * size_t(c2) + size_t(x / 2)] |=
                        live[size_t(y) * size_t(cols) + size_t(x)];
            live.swap(coarse);
            cols = c2;
            rows = r2;
            cell *= 2;
        }
        for (const PixelBox& r : runs)
            dirty.push_back(PixelBox{tx0 * kTile + r.x * cell, ty0 * kTile + r.y * cell,
                                     r.width * cell, r.height * cell}
                                .Intersect(view));
        Coalesce(dirty, kTrailRects);
    }

    void BindVertexLayout(GLuint buffer) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kUv);
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(offsetof(GpuVertex, r)));
    }

    // The camera's rect of the target onto the screen; black elsewhere.
    void Blit(const PixelBox& view, glm::ivec2 size) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        // The copy below replaces every pixel of the view: only the bars around it are cleared.
        if (view.Empty() || !target || !(view == PixelBox{0, 0, size.x, size.y}))
            glClear(GL_COLOR_BUFFER_BIT);
        if (view.Empty() || !target) return;
        float u0 = float(view.x) / float(size.x), v0 = float(view.y) / float(size.y);
        float u1 = float(view.x + view.width) / float(size.x);
        float v1 = float(view.y + view.height) / float(size.y);
        GpuVertex quad[6] = {{-1, -1, u0, v0, 0, 0, 0, 0}, {-1, 1, u0, v1, 0, 0, 0, 0},
                             {1, 1, u1, v1, 0, 0, 0, 0},   {-1, -1, u0, v0, 0, 0, 0, 0},
                             {1, 1, u1, v1, 0, 0, 0, 0},   {1, -1, u1, v0, 0, 0, 0, 0}};
        glViewport(view.x, view.y, view.width, view.height);
        glUseProgram(blitProgram);
        glUniform1i(uBlitTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, target);
        glBindBuffer(GL_ARRAY_BUFFER, blitVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
        BindVertexLayout(blitVbo);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<Renderer> {
        Log::Error("Renderer: " + message);
        if (error) *error = "Renderer: " + message;
        return nullptr;
    };
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize <= 0) return fail("no usable GL context (GL_MAX_TEXTURE_SIZE is 0)");

    std::unique_ptr<Renderer> r(new Renderer());
    r->impl_ = std::make_unique<Impl>(maxSize);
    Impl& m = *r->impl_;
    m.maxTextureSize = maxSize;
    std::string why;
    if (!m.LinkVariant(kFull, why)) return fail(why);
    m.blitProgram = Link(kBlitVertexShader, kBlitFragmentShader, why);
    if (!m.blitProgram) return fail(why);
    m.uBlitTexture = glGetUniformLocation(m.blitProgram, "u_texture");

    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.blitVbo);
    m.glyphs = NewTexture(GL_LINEAR);
    const GlyphAtlas& ga = Fonts::Atlas();
    m.glyphSize = {ga.Width(), ga.Height()};
    m.region = m.glyphSize;
    m.shared = m.atlas.Reserve(m.region.x, m.region.y);
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
        return fail("GL error " + std::to_string(e) + " while setting up");
    return r;
}

void Renderer::Preload(const std::vector<SpritePtr>& sprites) {
    std::vector<const Sprite*> list;
    for (const auto& s : sprites)
        if (s) list.push_back(s.get());
    impl_->Upload(impl_->atlas.Place(list));
}

bool Renderer::UsePack(AtlasPack pack) {
    return impl_->atlas.UsePack(std::move(pack));
}

void Renderer::SetAtlasReleaseFrames(int frames) {
    impl_->releaseAfter = std::max(frames, 1);
}

void Renderer::ClearSpriteAtlas() {
    for (GLuint p : impl_->pages)
        if (p) glDeleteTextures(1, &p);
    impl_->pages.clear();
    impl_->atlas.Clear();
    impl_->redrawAll = true;
}

void Renderer::RedrawAll() {
    impl_->redrawAll = true;
}

void Renderer::ShowNextFrame() {
    impl_->showNext = true;
}

void Renderer::DrawLean(bool on) {
    impl_->variants = on;
}

void Renderer::Render(const World& world, glm::ivec2 drawableSize) {
    DrawList& list = impl_->list;
    // A glyph atlas wiped half-way through makes the earlier labels' quads stale: build again.
    const Camera* camera = Camera::Main(world);
    const float ppu = camera && camera->orthographicSize() > 0.f
                          ? camera->pixelRect().height / (2.f * camera->orthographicSize())
                          : 1.f;
    const uint32_t generation = Fonts::Atlas().Generation();
    list.Clear();
    CollectDrawList(world, list, ppu);
    if (Fonts::Atlas().Generation() != generation) {
        list.Clear();
        CollectDrawList(world, list, ppu);
    }
    Draw(list, camera, GlobalLight::TintOf(world), drawableSize);
}

void Renderer::Draw(const DrawList& list, const Camera* camera, glm::vec3 lightTint,
                    glm::ivec2 drawableSize) {
    Impl& m = *impl_;
    m.stats = {};
    m.stats.batches = static_cast<int>(list.batches.size());
    glm::ivec2 size = glm::max(drawableSize, glm::ivec2(1));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    m.stats.presented = true;
    if (!camera) {
        m.redrawAll = true;
        m.Blit({}, size);
        return;
    }
    const bool solid = camera->clearMode() == ClearMode::SolidColor;
    glm::vec4 background = camera->backgroundColor();
    if (!m.EnsureTarget(size, background)) {
        m.Blit({}, size);
        return;
    }

    // Sprites seen for the first time are packed together, then uploaded.
    ++m.frame;
    m.unplaced.clear();
    const std::string* lastGroup = nullptr;
    for (const DrawBatch& b : list.batches) {
        if (b.source != DrawSource::Sprite || !b.sprite) continue;
        if (!m.atlas.Find(*b.sprite)) m.unplaced.push_back(b.sprite);
        const std::string& group = b.sprite->atlasGroup;
        if (!group.empty() && (!lastGroup || *lastGroup != group)) {
            m.groupDrawn[group] = m.frame;
            lastGroup = &group;
        }
    }
    m.ReleaseIdleGroups();
    if (!m.unplaced.empty()) m.Upload(m.atlas.Place(m.unplaced));
    m.UploadGlyphs();

    const PixelBox view = ViewportBox(*camera, size);
    // A zoomed view's pixel rect reaches past the target: the viewport stays the target and
    // the projection carries the rect (GL limits how large a viewport may be).
    const PixelRect& rect = camera->pixelRect();
    const PixelBox whole =
        PixelBox::Round(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
    const bool past = !(whole == view);
    m.Build(list, *camera, lightTint, size);
    m.Regroup();

    // Only the rectangles that changed are drawn again (cleared, then every run that touches
    // them, scissored to them); a camera that keeps the previous frames draws everything.
    const glm::mat4 vp = camera->viewProjection();
    if (solid != m.lastSolid || vp != m.lastViewProjection || !(view == m.lastView) ||
        !(whole == m.lastWhole) || background != m.lastBackground)
        m.redrawAll = true;
    m.lastViewProjection = vp;
    m.lastSolid = solid;
    m.lastView = view;
    m.lastWhole = whole;
    m.lastBackground = background;
    m.stats.redrewAll = m.redrawAll;
    const bool mustShow = m.redrawAll || m.showNext;
    m.showNext = false;
    if (!solid)
        m.FindTrailDirty(view, camera->trailFrames(), m.redrawAll);
    else if (m.redrawAll)
        m.dirty.assign(1, view);
    else
        m.FindDirty(8);
    m.redrawAll = false;
    std::swap(m.previous, m.pieces);
    for (PixelBox& r : m.dirty)
        r = r.Intersect(view);
    std::erase_if(m.dirty, [](const PixelBox& r) { return r.Empty(); });
    for (const PixelBox& r : m.dirty)
        m.stats.dirtyPixels += int(Area(r));

    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    if (past)
        glViewport(0, 0, size.x, size.y);
    else
        glViewport(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    if (solid) {
        glClearColor(background.r, background.g, background.b, background.a);
        for (const PixelBox& r : m.dirty) {
            glScissor(r.x, r.y, r.width, r.height);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    if (!m.commands.empty() && !m.dirty.empty()) {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glm::mat4 shown = vp;
        if (past) {
            const glm::vec2 k{float(whole.width) / float(size.x),
                              float(whole.height) / float(size.y)};
            glm::mat4 onto(1.f);
            onto[0][0] = k.x;
            onto[1][1] = k.y;
            onto[3][0] = float(2 * whole.x + whole.width) / float(size.x) - 1.f;
            onto[3][1] = float(2 * whole.y + whole.height) / float(size.y) - 1.f;
            shown = onto * vp;
        }
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(GpuVertex)),
                     m.vertices.data(), GL_STREAM_DRAW);
        m.BindVertexLayout(m.vbo);
        if (!solid) {  // each run's pieces by run, to draw only those over a rectangle
            m.commandSpans.resize(m.commands.size());
            for (auto& list : m.commandSpans)
                list.clear();
            for (size_t k = 0; k < m.spans.size(); ++k)
                m.commandSpans[m.spans[k].command].push_back(k);
        }
        const Command* last = nullptr;
        PixelBox lastScissor;
        int variant = -1, blending = -1;
        int budget = 1;  // variants linked this frame
        const Impl::Program* program = nullptr;
        for (const PixelBox& r : m.dirty)
            for (size_t ci = 0; ci < m.commands.size(); ++ci) {
                const Command& c = m.commands[ci];
                if (c.box.Intersect(r).Empty()) continue;
                const PixelBox scissor = c.scissor.Intersect(r);
                if (scissor.Empty()) continue;
                if (const int v = m.VariantFor(c, budget); v != variant) {
                    variant = v;
                    program = &m.programs[v];
                    glUseProgram(program->id);
                    glUniformMatrix4fv(program->uViewProjection, 1, GL_FALSE, &shown[0][0]);
                    glUniform1i(program->uTexture, 0);
                    last = nullptr;  // every uniform of the new program is set below
                }
                // Opaque plain colours replace what is under them: the blend would only
                // multiply the target by 0. Not in the first frame, where the unblended state
                // would cost the driver one more shader to compile.
                if (const int blend = !c.opaque || !m.variants || !m.variantsReady;
                    blend != blending) {
                    blending = blend;
                    if (blending)
                        glEnable(GL_BLEND);
                    else
                        glDisable(GL_BLEND);
                }
                if (!last || last->texture != c.texture) {
                    // A run of glyphs and plain colours only: the region's own texture.
                    glBindTexture(GL_TEXTURE_2D, c.texture ? c.texture : m.glyphs);
                    const glm::vec2 scale =
                        c.texture || !m.shared
                            ? c.uvScale
                            : glm::vec2(float(m.atlas.pageSize())) / glm::vec2(m.region);
                    glUniform2f(program->uUvScale, scale.x, scale.y);
                }
                if (!last || last->tint != c.tint)
                    glUniform3f(program->uTint, c.tint.r, c.tint.g, c.tint.b);
                if (!last || last->flash != c.flash)
                    glUniform1f(program->uFlash, c.flash ? 1.f : 0.f);
                if (!last || !(lastScissor == scissor))
                    glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
                last = &c;
                lastScissor = scissor;
                if (solid) {
                    glDrawArrays(GL_TRIANGLES, c.first, c.count);
                    ++m.stats.drawCalls;
                    m.stats.leanDraws += variant != kFull || !blending;
                    m.stats.vertices += c.count;
                    m.stats.coveredPixels += Area(c.box.Intersect(scissor));
                    continue;
                }
                // The pieces over the rectangle, neighbours (or nearly) in one call.
                constexpr GLint kGap = 60;
                GLint from = -1, to = -1;
                auto flush = [&] {
                    if (from < 0) return;
                    glDrawArrays(GL_TRIANGLES, from, to - from);
                    ++m.stats.drawCalls;
                    m.stats.leanDraws += variant != kFull || !blending;
                    m.stats.vertices += to - from;
                };
                for (size_t k : m.commandSpans[ci]) {
                    const Impl::Span& sp = m.spans[k];
                    const PixelBox over = sp.box.Intersect(scissor);
                    if (over.Empty()) continue;
                    m.stats.coveredPixels += Area(over);
                    if (from >= 0 && sp.first <= to + kGap) {
                        to = std::max(to, sp.first + sp.count);
                        continue;
                    }
                    flush();
                    from = sp.first;
                    to = sp.first + sp.count;
                }
                flush();
            }
    }
    // Nothing new: the drawable still shows the last frame, so it is neither copied nor shown.
    m.stats.presented = mustShow || !m.dirty.empty();
    if (m.stats.presented) {
        m.Blit(view, size);
        m.stats.coveredPixels += Area(view);
    }
    m.variantsReady = true;
}

const Renderer::Stats& Renderer::stats() const {
    return impl_->stats;
}
const std::vector<PixelBox>& Renderer::dirtyRects() const {
    return impl_->dirty;
}
const SpriteAtlas& Renderer::atlas() const {
    return impl_->atlas;
}

}  // namespace eng
