// Works out the atlas layout of every picture the content names, when the game is built: each
// atlas group (a level's pictures, the shell's) on pages of its own, in the renderer's page
// size, padding and glyph strip. The game places the pictures where the pack says and packs
// only what it does not know at run time.
//
//   laoyeji_atlaspack CONTENT_DIR ASSET_DIR OUT.json
// Exit status: 0 written, 1 the content or a picture is wrong or the pack cannot be written
// (the reason on stderr), 2 bad use. The pack is written beside OUT.json and renamed over it,
// so a build cut short leaves the old pack whole, never half a new one for the game to read.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/FileBytes.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/AtlasPack.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Fonts.hpp"
#include "game/content/GameContent.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR ASSET_DIR OUT.json\n", argv[0]);
        return 2;
    }
    eng::Log::SetEcho(false);
    eng::Problems problems;
    auto content = game::GameContent::Load(argv[1], argv[2], problems);
    if (!content) {
        std::fprintf(stderr, "%s\n", game::GameContent::FailureMessage(problems).c_str());
        return 1;
    }
    std::vector<eng::AtlasPack::Input> inputs;
    for (const eng::SpritePtr& s : content->pictures) {
        if (!s) continue;
        const std::string file = s->source ? s->source->File() : s->name;
        inputs.push_back(
            {s->atlasGroup, s->name, file.empty() ? s->name : file, s->width, s->height});
    }
    // The renderer's pages: the default size and padding, the glyph atlas across the top.
    const eng::GlyphAtlas& glyphs = eng::Fonts::Atlas();
    std::string error;
    std::vector<std::string> leftOut;
    auto pack = eng::AtlasPack::Layout(std::move(inputs), eng::SpriteAtlas::kPageSize,
                                       eng::SpriteAtlas::kPadding,
                                       {glyphs.Width(), glyphs.Height()}, error, &leftOut);
    if (!pack) {
        std::fprintf(stderr, "laoyeji_atlaspack: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& name : leftOut)
        std::fprintf(stderr,
                     "laoyeji_atlaspack: %s shares its name and size within its group;"
                     " it is packed at run time\n",
                     name.c_str());
    const std::string out = argv[3];
    const std::string json = pack->ToJson();
    if (!eng::WriteFileWhole(out, json.data(), json.size(), error)) {
        std::fprintf(stderr, "laoyeji_atlaspack: %s\n", error.c_str());
        return 1;
    }
    std::printf("laoyeji_atlaspack: %zu pictures on %zu pages in %s\n", pack->pictures.size(),
                pack->pageGroups.size(), out.c_str());
    return 0;
}
