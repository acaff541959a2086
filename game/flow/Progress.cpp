/*
 * Keeps one ProgressData in memory and mirrors it to the save store as text. Load runs before the
 * setters and replaces the defaults with a parsed record. ReachLevel and SetSound change the data
 * only when a value really differs, then go through Save, which tells listeners first and writes
 * second. The flag gaveUp_, set by Load or Save, ends writing for the run while changes in memory
 * and notifications go on.
 */
#include "game/flow/Progress.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/data/Json.hpp"

namespace game {

namespace {
constexpr int kVersion = 1;
constexpr int kMaxLevel = 1000;  // far above any level list; a bigger number is damage
}  // namespace

Progress::Progress(std::unique_ptr<eng::SaveStore> store) : store_(std::move(store)) {}

std::string Progress::Serialize(const ProgressData& d) {
    nlohmann::json j = {{"version", kVersion},
                        {"furthestLevel", d.furthestLevel},
                        {"volume", d.volume},
                        {"muted", d.muted}};
    return j.dump(2) + "\n";
}

// Fills `out` only when the whole record is valid; on failure `out` keeps what it held and
// `problem` gets the report.
bool Progress::Parse(const std::string& text, const std::string& shownPath, ProgressData& out,
                     std::string& problem) {
    eng::Problems problems;
    eng::JsonFile file = eng::ParseJson(text, shownPath, problems);
    if (!file.ok()) {
        problem = problems.Report();
        return false;
    }
    if (!file.root.is_object()) {
        problem = shownPath + ": $: expected an object";
        return false;
    }
    auto root = eng::JsonField::Root(file, problems);
    ProgressData d;
    const int version = root["version"].Int(kVersion);
    d.furthestLevel = root["furthestLevel"].Int(1);
    d.volume = root["volume"].OptInt(100);
    d.muted = root["muted"].OptBool(false);
    // Range checks run only while no problem is recorded, so a field that already failed to read
    // is not reported a second time through its fallback value.
    if (problems.empty() && version != kVersion)
        root["version"].Problem("expected " + std::to_string(kVersion));
    if (problems.empty() && (d.furthestLevel < 1 || d.furthestLevel > kMaxLevel))
        root["furthestLevel"].Problem("expected a level number from 1 to " +
                                      std::to_string(kMaxLevel));
    if (problems.empty() && (d.volume < 0 || d.volume > 100))
        root["volume"].Problem("expected 0 to 100");
    if (!problems.empty()) {
        problem = problems.Report();
        return false;
    }
    out = d;
    return true;
}

// With furthestLevel 4 and ids {1, 2, 3, 5} the result is 3, whatever order the ids come in. When
// no id qualifies, best stays 0 and `given` is the fallback.
int Progress::StartLevel(const ProgressData& data, const std::vector<int>& levelIds, int given,
                         bool levelGiven) {
    if (levelGiven) return given;
    int best = 0;
    for (int id : levelIds)
        if (id <= data.furthestLevel && id > best) best = id;
    return best > 0 ? best : given;
}

void Progress::Load() {
    if (!store_) return;
    std::string text, error;
    switch (store_->Read(text, error)) {
        case eng::SaveStore::ReadResult::Missing:
            return;  // a new player
        case eng::SaveStore::ReadResult::Unreadable:
            break;
        case eng::SaveStore::ReadResult::Read:
            // A failed Parse leaves its reason in `error`, so an invalid record joins the
            // unreadable one below.
            if (Parse(text, store_->where(), data_, error)) return;
            break;
    }
    data_ = {};
    std::string aside;
    const bool moved = store_->SetAside(aside);
    loadProblem_ = error;
    eng::Log::Warning("progress: " + error + "; starting as a new player" +
                      (moved ? " (the old record is kept as .bad)" : "; " + aside));
    // A record that can be neither read nor moved is left alone, never overwritten.
    if (!moved) gaveUp_ = true;
}

void Progress::ReachLevel(int level) {
    if (level <= data_.furthestLevel) return;
    data_.furthestLevel = level;
    Save();
}

void Progress::SetSound(int volume, bool muted) {
    // Clamped before the comparison: 130 on a stored 100 counts as no change and causes no write.
    volume = std::clamp(volume, 0, 100);
    if (volume == data_.volume && muted == data_.muted) return;
    data_.volume = volume;
    data_.muted = muted;
    Save();
}

void Progress::Save() {
    // Comes before the store check so that listeners hear of changes even when nothing can be
    // written.
    onChanged.Invoke();
    if (!store_ || gaveUp_) return;
    std::string error;
    if (store_->Write(Serialize(data_), error)) return;
    gaveUp_ = true;
    eng::Log::Warning("progress: " + error + "; the game goes on but remembers nothing");
}

}  // namespace game
