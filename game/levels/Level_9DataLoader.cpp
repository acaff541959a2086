/*
 * Turns the level's JSON into a Level_9Data that starts from the struct's own defaults and takes
 * over the values that read well, so a faulty file still gives a usable set of numbers while the
 * faults go to the problem list. Load walks the root object section by section and checks the keys
 * of the sections against fixed lists. Fractional numbers pass through Positive or NonNegative,
 * which differ only in whether zero is allowed. The waves go through ReadWave, which falls back on
 * the default wave of the same index. Texts and pictures have no authored default to fall back on.
 */
#include "game/levels/Level_9DataLoader.hpp"

#include <string>

#include "game/content/ContentFields.hpp"
#include "game/levels/LevelContentReader.hpp"

namespace game {

namespace {

// Upper bounds far above anything the fight needs, so that a slip of the keyboard (1e39) is
// refused by name instead of turning into infinity.
constexpr float kMaxSeconds = 600.f;   // wave thresholds and intervals
constexpr float kMaxRate = 1000.f;     // shots a second
constexpr float kMaxSpeed = 100000.f;  // pixels a second
constexpr float kMaxAmount = 1.0e7f;   // hit points, damage, strength
constexpr int kMaxSpawns = 100000;     // enemies of one wave

// A number that must be above 0 (`strict`) or at least 0, and at most `max`.
float Number(const eng::JsonField& f, float fallback, bool strict, float max) {
    // A missing field, or one that is no number, ends here with the fallback. Float is still
    // called and its result dropped, so that the field passes through the reader's own check; the
    // get below needs a number that is really there.
    if (!f.exists() || !f.raw()->is_number()) return f.Float(fallback), fallback;
    // Read as a double because 1e39 fits there but not in a float, whose largest value is about
    // 3.4e38; the sign test thus sees the number as written.
    const double v = f.raw()->get<double>();
    // Written as negations so that a NaN, for which both comparisons are false, would be refused
    // as well. With strict set 0 is refused; without it 0 passes and -1 is refused.
    if (strict ? !(v > 0.0) : !(v >= 0.0)) {
        f.Problem(strict ? "must be above 0" : "must not be negative");
        return fallback;
    }
    return f.FloatIn(0.f, max, fallback);
}
float Positive(const eng::JsonField& f, float fallback, float max) {
    return Number(f, fallback, true, max);
}
float NonNegative(const eng::JsonField& f, float fallback, float max) {
    return Number(f, fallback, false, max);
}

std::string Text(const eng::JsonField& f) {
    return f.String();
}

EnemyWave ReadWave(const eng::JsonField& f, const EnemyWave& fallback, bool last) {
    EnemyWave wave = fallback;
    if (!ContentFields::RequireObject(f)) return wave;
    ContentFields::CheckKnown(f,
                              {"threshold", "interval", "picture", "name", "hp", "speed", "limit"});
    wave.threshold = NonNegative(f["threshold"], fallback.threshold, kMaxSeconds);
    wave.interval = Positive(f["interval"], fallback.interval, kMaxSeconds);
    // Enum yields the position in the list, so "virus" is 1 and sets the flag; changing the order
    // of the two names would swap the looks.
    wave.virusPicture = f["picture"].Enum({"application", "virus"}, fallback.virusPicture) == 1;
    // The default's name is dropped first: a wave without a name must end up with none instead of
    // inheriting the default's.
    wave.name.reset();
    if (f["name"].exists()) wave.name = f["name"].String();
    wave.hp = Positive(f["hp"], fallback.hp, kMaxAmount);
    const auto speed = f["speed"];
    const auto ends = speed.Elements();
    if (speed.exists() && speed.raw()->is_array()) {
        if (ends.size() != 2) {
            speed.Problem("expected [from, to]: the lowest and the highest top speed");
        } else {
            const int from = ends[0].Int(fallback.speedMin), to = ends[1].Int(fallback.speedMax);
            const int top = int(kMaxSpeed);
            // If either bound is not a whole number, from or to may be a fallback, and a range
            // message quoting it would mislead. The pair is then left alone and both default
            // speeds stay.
            if (ends[0].raw()->is_number_integer() && ends[1].raw()->is_number_integer()) {
                // The bounds are taken together or not at all: [200, 100] is refused as a pair, so
                // one new bound is never mixed with one default.
                if (from < 0 || to < from)
                    speed.Problem("expected 0 <= from <= to (they are " + std::to_string(from) +
                                  " and " + std::to_string(to) + ")");
                else if (to > top)
                    speed.Problem("a top speed of at most " + std::to_string(top) + " (not " +
                                  std::to_string(to) + ")");
                else
                    wave.speedMin = from, wave.speedMax = to;
            }
        }
    }
    const auto limit = f["limit"];
    // Cleared so that the last wave leaves without a limit even if the file gives one; the other
    // waves set it again below.
    wave.limit.reset();
    if (last) {
        if (limit.exists())
            limit.Problem("the last wave lasts until the boss dies: it has no limit");
    } else {
        int n = limit.Int(fallback.limit.value_or(0));
        if (limit.exists() && limit.raw()->is_number_integer() && n < 0)
            limit.Problem("must not be negative");
        if (n > kMaxSpawns) {
            limit.Problem("at most " + std::to_string(kMaxSpawns) + " enemies a wave");
            // Counts out of range give way to the default's limit, or to 0 if it has none: 100001
            // is reported and replaced here, -3 is reported above and replaced where the limit is
            // stored.
            n = fallback.limit.value_or(0);
        }
        wave.limit = n < 0 ? fallback.limit.value_or(0) : n;
    }
    return wave;
}

}  // namespace

Level_9Data Level_9DataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                    eng::Problems& problems) {
    Level_9Data data;
    if (!file.ok()) return data;
    const auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return data;
    ContentFields::CheckKnown(
        root, {"announcements", "wave3Color", "player", "weapon", "enemy", "waves", "boss",
               "screens", "errorShield", "backdrop", "errorIcon"});

    if (const auto f = root["announcements"]; ContentFields::RequireObject(f)) {
        ContentFields::CheckKnown(f, {"fightStart", "howToMove", "wave2", "wave3", "wave4"});
        // Filled by position, so the order must match the fields of Level9Announcements; two
        // swapped texts would still compile.
        data.announcements = {Text(f["fightStart"]), Text(f["howToMove"]), Text(f["wave2"]),
                              Text(f["wave3"]), Text(f["wave4"])};
    }
    const glm::vec4 c = data.wave3Color;
    const auto color = root["wave3Color"].Color({c.r, c.g, c.b, c.a});
    data.wave3Color = {color[0], color[1], color[2], color[3]};

    if (const auto f = root["player"]; ContentFields::RequireObject(f)) {
        ContentFields::CheckKnown(f, {"picture", "Speed", "MaxHp"});
        data.player.picture =
            LevelContentReader::Picture(f["picture"], assets, "the player's icon");
        data.player.Speed = Positive(f["Speed"], data.player.Speed, kMaxSpeed);
        data.player.MaxHp = Positive(f["MaxHp"], data.player.MaxHp, kMaxAmount);
    }
    if (const auto f = root["weapon"]; ContentFields::RequireObject(f)) {
        ContentFields::CheckKnown(f, {"fireRate", "Damage", "Strength", "bullets"});
        data.weapon.fireRate = Positive(f["fireRate"], data.weapon.fireRate, kMaxRate);
        data.weapon.Damage = NonNegative(f["Damage"], data.weapon.Damage, kMaxAmount);
        data.weapon.Strength = NonNegative(f["Strength"], data.weapon.Strength, kMaxAmount);
        for (const auto& e : f["bullets"].Elements())
            if (auto sprite = LevelContentReader::Picture(e, assets, "a bullet's picture"))
                data.weapon.bullets.push_back(sprite);
        // An empty array runs the loop above zero times and would pass in silence, hence a report
        // of its own.
        if (f["bullets"].exists() && f["bullets"].raw()->is_array() && f["bullets"].raw()->empty())
            f["bullets"].Problem("needs at least one picture: every shot takes one");
    }
    if (const auto f = root["enemy"]; ContentFields::RequireObject(f)) {
        ContentFields::CheckKnown(f, {"virusSprite", "Damage", "strength"});
        data.enemy.virusSprite =
            LevelContentReader::Picture(f["virusSprite"], assets, "the virus of the last waves");
        data.enemy.Damage = NonNegative(f["Damage"], data.enemy.Damage, kMaxAmount);
        data.enemy.strength = NonNegative(f["strength"], data.enemy.strength, kMaxAmount);
    }

    const auto waves = root["waves"];
    const auto list = waves.Elements();
    // A wrong count is reported, yet the waves that are there are still read: three entries
    // replace the first three defaults and leave waves 3 and 4 as they were, and a sixth entry is
    // ignored.
    if (waves.exists() && waves.raw()->is_array() && list.size() != kWaves)
        waves.Problem("expected " + std::to_string(kWaves) + " waves, 0 to 4 (there are " +
                      std::to_string(list.size()) + ")");
    // Both this list and data.waves are indexed below kWaves, so Defaults must return at least
    // that many. Being last goes by index 4, not by the length of the list.
    const auto defaults = EnemyWave::Defaults();
    for (size_t i = 0; i < list.size() && i < kWaves; ++i)
        data.waves[i] = ReadWave(list[i], defaults[i], i + 1 == kWaves);

    if (const auto f = root["boss"]; ContentFields::RequireObject(f)) {
        ContentFields::CheckKnown(
            f, {"picture", "maxHp", "Speed", "Damage", "warnBullet", "errorBullet", "waitBullet"});
        auto& boss = data.boss;
        boss.picture = LevelContentReader::Picture(f["picture"], assets, "the boss");
        boss.maxHp = Positive(f["maxHp"], boss.maxHp, kMaxAmount);
        boss.Speed = NonNegative(f["Speed"], boss.Speed, kMaxSpeed);
        boss.Damage = NonNegative(f["Damage"], boss.Damage, kMaxAmount);
        boss.warnBullet = LevelContentReader::Picture(f["warnBullet"], assets, "the warn bullet");
        boss.errorBullet =
            LevelContentReader::Picture(f["errorBullet"], assets, "the error bullet");
        boss.waitBullet = LevelContentReader::Picture(f["waitBullet"], assets, "the wait bullet");
    }
    if (const auto f = root["screens"]; ContentFields::RequireObject(f)) {
        ContentFields::CheckKnown(
            f, {"winTitle", "winText", "winButton", "errorTitle", "errorText", "errorButton",
                "rebootText", "pauseTitle", "pauseText", "pauseButton", "healthLabel"});
        auto& s = data.screens;
        // Filled by position as well: a new text in Screens needs its place here and its key in
        // the list above.
        s = {Text(f["winTitle"]),    Text(f["winText"]),    Text(f["winButton"]),
             Text(f["errorTitle"]),  Text(f["errorText"]),  Text(f["errorButton"]),
             Text(f["rebootText"]),  Text(f["pauseTitle"]), Text(f["pauseText"]),
             Text(f["pauseButton"]), Text(f["healthLabel"])};
    }
    // An entry that is no text is reported and left out, and the later ones move up, so a box's
    // index counts the accepted texts and not the positions in the JSON.
    for (const auto& e : root["errorShield"].Elements())
        if (e.exists() && e.raw()->is_string())
            data.errorShield.push_back(e.String());
        else
            e.Problem("expected a text (an error box's message)");
    data.backdrop = LevelContentReader::Picture(root["backdrop"], assets, "the backdrop");
    data.errorIcon = LevelContentReader::Picture(root["errorIcon"], assets, "the error icon");
    return data;
}

}  // namespace game
