#pragma once
// What the game remembers between runs: the furthest level reached, the volume and mute. Kept
// in a save store as a small JSON object:
//   {"version": 1, "furthestLevel": 4, "volume": 80, "muted": false}
// A missing record is a new player. A damaged one (not JSON, wrong types, out of range) is set
// aside, said once in the log, and the game goes on as for a new player. When a write fails
// (an unwritable folder) the game says so once and stops trying: it runs, remembering nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/platform/SaveStore.hpp"

namespace game {

struct ProgressData {
    int furthestLevel = 1;
    int volume = 100;  // 0..100
    bool muted = false;
    bool operator==(const ProgressData&) const = default;
};

class Progress {
public:
    // Without a store nothing is kept beyond this run.
    explicit Progress(std::unique_ptr<eng::SaveStore> store = nullptr);

    // Reads the store (once, at start-up). The problem, if any, is logged and kept in
    // `loadProblem`.
    void Load();
    const ProgressData& data() const { return data_; }
    const std::string& loadProblem() const { return loadProblem_; }
    // True once a write failed: nothing more is written this run.
    bool gaveUp() const { return gaveUp_; }

    // Raises the furthest level to `level` (never lowers it) and saves when it changed.
    void ReachLevel(int level);
    // Volume 0..100 (clamped) and mute; saved when changed.
    void SetSound(int volume, bool muted);

    // The level a run starts at: `given` when the start level was given (it wins), else the
    // furthest level reached that `levelIds` still has (a new player: the first level).
    static int StartLevel(const ProgressData& data, const std::vector<int>& levelIds, int given,
                          bool levelGiven);

    // Told after every change (the sound players follow it).
    eng::Event<> onChanged;

    // The record's text, and back: false with the problem (naming `shownPath` and the place in
    // the record) when the text is not a valid record.
    static std::string Serialize(const ProgressData& data);
    static bool Parse(const std::string& text, const std::string& shownPath, ProgressData& out,
                      std::string& problem);

private:
    void Save();

    std::unique_ptr<eng::SaveStore> store_;
    ProgressData data_;
    std::string loadProblem_;
    bool gaveUp_ = false;
};

}  // namespace game
