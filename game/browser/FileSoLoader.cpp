/*
 * Turns the parsed file catalogue into FileData entries, reporting problems as it goes instead of
 * stopping at the first one. A first pass reads each entry and notes which id sits at which
 * position; a second uses those notes to check the ids the levels ask for. The caller gets a
 * catalogue even when the file is unusable, in which case it is empty.
 */
#include "game/browser/FileSoLoader.hpp"

#include <map>
#include <string>

#include "game/content/ContentFields.hpp"

namespace game {

namespace {

// Serves both as the minimum number of files and as the limit for required ids, which must sit at
// positions 0 to 9.
constexpr size_t kListed = 10;

// Emptiness is reported only for a field that really holds a string, so a missing or mistyped
// field does not also get the "is empty" message.
void RequireText(const eng::JsonField& f, std::string& into, const char* what) {
    into = f.String();
    if (f.exists() && f.raw()->is_string() && into.empty())
        f.Problem(std::string(what) + " is empty");
}

}  // namespace

const std::vector<int>& FileSoLoader::RequiredIds() {
    static const std::vector<int> ids = {0, 4, 5, 6, 8};
    return ids;
}

std::shared_ptr<FileSo> FileSoLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                           eng::Problems& problems) {
    auto so = std::make_shared<FileSo>();
    if (!file.ok()) return so;
    auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return so;
    ContentFields::CheckKnown(root, {"fileDataList"});

    auto list = root["fileDataList"];
    const auto entries = list.Elements();
    std::map<int, std::string> idAt;  // id -> path of the file that has it
    std::map<int, size_t> positionOf;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& f = entries[i];
        FileData data;
        // 0 is a real file id, so an entry whose id cannot be read is marked -1 to keep it from
        // passing as file 0.
        data.fileId = -1;
        if (ContentFields::RequireObject(f)) {
            ContentFields::CheckKnown(f, {"fileId", "fileSprite", "fileName", "fileSize"});
            auto id = f["fileId"];
            const auto given = id.IntValue();
            data.fileId = given.value_or(-1);
            if (given) {
                // emplace keeps the first holder of an id. If id 4 stands at positions 2 and 7,
                // positionOf stays 2 and the second entry is reported with the path of the first.
                auto [it, fresh] = idAt.emplace(data.fileId, f.path());
                if (fresh)
                    positionOf[data.fileId] = i;
                else
                    id.Problem("fileId " + std::to_string(data.fileId) + " is already the id of " +
                               it->second);
            }
            if (!f["fileSprite"].exists())
                f["fileSprite"].Problem("missing (the file's icon is required)");
            else
                data.fileSprite = assets.Picture(f["fileSprite"]);
            RequireText(f["fileName"], data.fileName, "the name");
            RequireText(f["fileSize"], data.fileSize, "the size");
        }
        // Broken entries are added too, so positions in the catalogue match positions in the file.
        so->fileDataList.push_back(std::move(data));
    }
    // Without a real list, the count and required-id messages below would only be noise.
    if (!list.exists() || !list.raw()->is_array()) return so;
    if (entries.size() < kListed)
        list.Problem("holds " + std::to_string(entries.size()) +
                     " files; the site lists ten, so at least ten are required");
    // A required id at position 9 passes, while one at position 10 is reported.
    for (int id : RequiredIds()) {
        auto it = positionOf.find(id);
        if (it == positionOf.end())
            list.Problem("no file with fileId " + std::to_string(id) + " (the levels ask for it)");
        else if (it->second >= kListed)
            list.Problem("the file with fileId " + std::to_string(id) + " is at position " +
                         std::to_string(it->second) +
                         "; the levels ask for it, so it must be among the first ten");
    }
    return so;
}

}  // namespace game
