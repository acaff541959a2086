#include "engine/render/Renderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour (sprites are premultiplied when uploaded, so filtering
// between an opaque and a transparent texel does not pull in the transparent texel's colour);
// vertex colours are straight alpha. The output is premultiplied for the blend.
// u_coverage: 1 when the texture holds coverage only (glyphs, an alpha texture).
// u_tint: the light's colour x intensity for lit materials, white otherwise.
// u_flash: 1 draws the shape in white.
const char* kFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform float u_coverage;
uniform vec3 u_tint;
uniform float u_flash;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec4 t = texture2D(u_texture, v_uv);
    t = mix(t, vec4(t.a), u_coverage);
    vec4 c = t * vec4(v_color.rgb * v_color.a, v_color.a);
    c.rgb = mix(c.rgb * u_tint, vec3(c.a), u_flash);
    gl_FragColor = c;
}
)";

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

// A run of vertices drawn with one call.
struct Command {
    GLuint texture = 0;
    bool coverage = false;
    glm::vec3 tint{1.f};
    bool flash = false;
    PixelBox scissor;
    GLint first = 0;
    GLsizei count = 0;
    bool SameState(const Command& o) const {
        return texture == o.texture && coverage == o.coverage && tint == o.tint &&
               flash == o.flash && scissor == o.scissor;
    }
};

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
    GLuint program = 0, blitProgram = 0;
    GLint uViewProjection = -1, uTexture = -1, uCoverage = -1, uTint = -1, uFlash = -1;
    GLint uBlitTexture = -1;
    GLuint vbo = 0, blitVbo = 0;
    GLuint white = 0;
    GLint maxTextureSize = 2048;

    // The shared glyph atlas on the GPU.
    GLuint glyphs = 0;
    bool glyphsUploaded = false;
    uint32_t glyphGeneration = 0;
    glm::ivec2 glyphSize{0};
    std::vector<uint8_t> scratch;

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

    explicit Impl(int pageSize) : atlas(std::min(pageSize, 2048)) {}

    ~Impl() {
        for (GLuint p : pages)
            if (p) glDeleteTextures(1, &p);
        GLuint textures[] = {white, glyphs, target};
        for (GLuint t : textures)
            if (t) glDeleteTextures(1, &t);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (blitVbo) glDeleteBuffers(1, &blitVbo);
        if (program) glDeleteProgram(program);
        if (blitProgram) glDeleteProgram(blitProgram);
    }

    // Textures for pages the atlas added, then the pixels of newly placed sprites.
    void Upload(const std::vector<const Sprite*>& placed) {
        while (int(pages.size()) < atlas.pageCount()) {
            glm::ivec2 ext = atlas.pageExtent(int(pages.size()));
            if (ext.x > maxTextureSize || ext.y > maxTextureSize) {
                pages.push_back(0);
                continue;
            }
            GLuint t = NewTexture(GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ext.x, ext.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            pages.push_back(t);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const int pad = atlas.padding();
        for (const Sprite* s : placed) {
            const AtlasPlacement* p = atlas.Find(*s);
            if (!p || p->page < 0) continue;
            GLuint t = pages[size_t(p->page)];
            if (!t) {
                Log::Error("Renderer: sprite '" + s->name + "' (" + std::to_string(s->width) + "x" +
                           std::to_string(s->height) + ") is larger than this GPU's textures (" +
                           std::to_string(maxTextureSize) + "); it draws as a plain colour");
                continue;
            }
            std::vector<uint8_t> padded = SpriteAtlas::PaddedPixels(*s, pad);
            for (size_t i = 0; i + 3 < padded.size(); i += 4) {
                unsigned a = padded[i + 3];
                for (size_t k = 0; k < 3; ++k)
                    padded[i + k] = uint8_t((padded[i + k] * a + 127) / 255);
            }
            glBindTexture(GL_TEXTURE_2D, t);
            glTexSubImage2D(GL_TEXTURE_2D, 0, p->x - pad, p->y - pad, p->width + 2 * pad,
                            p->height + 2 * pad, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
        }
    }

    // The glyph atlas: all of it when new or wiped, else just the rows and columns written.
    void UploadGlyphs() {
        GlyphAtlas& ga = Fonts::Atlas();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glBindTexture(GL_TEXTURE_2D, glyphs);
        glm::ivec2 size{ga.Width(), ga.Height()};
        if (!glyphsUploaded || ga.Generation() != glyphGeneration || size != glyphSize) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, size.x, size.y, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                         ga.Pixels().data());
            glyphsUploaded = true;
            glyphGeneration = ga.Generation();
            glyphSize = size;
        } else if (ga.IsDirty()) {
            AtlasRect r = ga.DirtyRect();
            r.x = std::clamp(r.x, 0, size.x);
            r.y = std::clamp(r.y, 0, size.y);
            r.width = std::min(r.width, size.x - r.x);
            r.height = std::min(r.height, size.y - r.y);
            if (!r.Empty()) {
                scratch.resize(size_t(r.width) * size_t(r.height));
                const uint8_t* src = ga.Pixels().data();
                for (int y = 0; y < r.height; ++y)
                    std::memcpy(&scratch[size_t(y) * size_t(r.width)],
                                src + size_t(r.y + y) * size_t(size.x) + size_t(r.x),
                                size_t(r.width));
                glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_ALPHA,
                                GL_UNSIGNED_BYTE, scratch.data());
            }
        }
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
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, size.x, size.y);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }

    void Build(const DrawList& dl, const Camera& camera, glm::vec3 lightTint, glm::ivec2 size) {
        vertices.clear();
        commands.clear();
        const size_t vertexCount = dl.vertices.size();
        for (const DrawBatch& b : dl.batches) {
            if (b.indexCount == 0) continue;
            Command c;
            c.scissor = ScissorBox(camera, b.clip, size);
            if (c.scissor.Empty()) continue;
            const AtlasPlacement* place = nullptr;
            c.texture = white;
            if (b.source == DrawSource::Glyphs) {
                c.texture = glyphs;
                c.coverage = true;
            } else if (b.source == DrawSource::Sprite && b.sprite) {
                place = atlas.Find(*b.sprite);
                if (place && place->page >= 0 && size_t(place->page) < pages.size() &&
                    pages[size_t(place->page)])
                    c.texture = pages[size_t(place->page)];
                else
                    place = nullptr;
            }
            c.tint = b.material.lit ? lightTint : glm::vec3(1.f);
            c.flash = b.material.flash != 0;
            c.first = static_cast<GLint>(vertices.size());
            const uint32_t end =
                std::min<uint32_t>(b.firstIndex + b.indexCount, uint32_t(dl.indices.size()));
            for (uint32_t i = b.firstIndex; i < end; ++i) {
                uint32_t index = dl.indices[i];
                if (index >= vertexCount) continue;
                const DrawVertex& dv = dl.vertices[index];
                glm::vec2 uv = place ? SpriteAtlas::MapUv(*place, dv.uv)
                                     : (c.coverage ? dv.uv : glm::vec2(0.5f));
                vertices.push_back({dv.position.x, dv.position.y, uv.x, uv.y, ToByte(dv.color.r),
                                    ToByte(dv.color.g), ToByte(dv.color.b), ToByte(dv.color.a)});
            }
            // Whole triangles only.
            size_t n = vertices.size() - size_t(c.first);
            vertices.resize(size_t(c.first) + n - n % 3);
            c.count = static_cast<GLsizei>(vertices.size() - size_t(c.first));
            if (c.count == 0) continue;
            if (!commands.empty() && commands.back().SameState(c) &&
                commands.back().first + commands.back().count == c.first)
                commands.back().count += c.count;
            else
                commands.push_back(c);
        }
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
    m.program = Link(kVertexShader, kFragmentShader, why);
    if (!m.program) return fail(why);
    m.blitProgram = Link(kBlitVertexShader, kBlitFragmentShader, why);
    if (!m.blitProgram) return fail(why);
    m.uViewProjection = glGetUniformLocation(m.program, "u_viewProjection");
    m.uTexture = glGetUniformLocation(m.program, "u_texture");
    m.uCoverage = glGetUniformLocation(m.program, "u_coverage");
    m.uTint = glGetUniformLocation(m.program, "u_tint");
    m.uFlash = glGetUniformLocation(m.program, "u_flash");
    m.uBlitTexture = glGetUniformLocation(m.blitProgram, "u_texture");

    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.blitVbo);
    m.white = NewTexture(GL_NEAREST);
    const uint8_t texel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    m.glyphs = NewTexture(GL_LINEAR);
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

void Renderer::ClearSpriteAtlas() {
    for (GLuint p : impl_->pages)
        if (p) glDeleteTextures(1, &p);
    impl_->pages.clear();
    impl_->atlas.Clear();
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
    if (!camera) {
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
    m.unplaced.clear();
    for (const DrawBatch& b : list.batches)
        if (b.source == DrawSource::Sprite && b.sprite && !m.atlas.Find(*b.sprite))
            m.unplaced.push_back(b.sprite);
    if (!m.unplaced.empty()) m.Upload(m.atlas.Place(m.unplaced));
    m.UploadGlyphs();

    const PixelBox view = ViewportBox(*camera, size);
    m.Build(list, *camera, lightTint, size);

    // A zoomed view's pixel rect reaches past the target: the viewport stays the target and
    // the projection carries the rect (GL limits how large a viewport may be).
    const PixelRect& rect = camera->pixelRect();
    const PixelBox whole =
        PixelBox::Round(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
    const bool past = !(whole == view);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    if (past)
        glViewport(0, 0, size.x, size.y);
    else
        glViewport(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    if (solid && !view.Empty()) {
        glScissor(view.x, view.y, view.width, view.height);
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!m.commands.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(m.program);
        glm::mat4 vp = camera->viewProjection();
        if (past) {
            const glm::vec2 k{float(whole.width) / float(size.x),
                              float(whole.height) / float(size.y)};
            glm::mat4 onto(1.f);
            onto[0][0] = k.x;
            onto[1][1] = k.y;
            onto[3][0] = float(2 * whole.x + whole.width) / float(size.x) - 1.f;
            onto[3][1] = float(2 * whole.y + whole.height) / float(size.y) - 1.f;
            vp = onto * vp;
        }
        glUniformMatrix4fv(m.uViewProjection, 1, GL_FALSE, &vp[0][0]);
        glUniform1i(m.uTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(GpuVertex)),
                     m.vertices.data(), GL_STREAM_DRAW);
        m.BindVertexLayout(m.vbo);
        const Command* last = nullptr;
        for (const Command& c : m.commands) {
            if (!last || last->texture != c.texture) glBindTexture(GL_TEXTURE_2D, c.texture);
            if (!last || last->coverage != c.coverage)
                glUniform1f(m.uCoverage, c.coverage ? 1.f : 0.f);
            if (!last || last->tint != c.tint) glUniform3f(m.uTint, c.tint.r, c.tint.g, c.tint.b);
            if (!last || last->flash != c.flash) glUniform1f(m.uFlash, c.flash ? 1.f : 0.f);
            if (!last || !(last->scissor == c.scissor))
                glScissor(c.scissor.x, c.scissor.y, c.scissor.width, c.scissor.height);
            glDrawArrays(GL_TRIANGLES, c.first, c.count);
            last = &c;
        }
        m.stats.drawCalls = static_cast<int>(m.commands.size());
        m.stats.vertices = static_cast<int>(m.vertices.size());
    }
    m.Blit(view, size);
}

const Renderer::Stats& Renderer::stats() const {
    return impl_->stats;
}
const SpriteAtlas& Renderer::atlas() const {
    return impl_->atlas;
}

}  // namespace eng
