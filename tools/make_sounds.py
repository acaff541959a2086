#!/usr/bin/env python3
"""Synthesises the game's sounds with sox from the recipes in content/sounds.json.

  make_sounds.py --recipes content/sounds.json --out BUILD/assets/sounds [--only NAME ...]
  make_sounds.py --recipes content/sounds.json --check      (only validate the recipes)

Every sound becomes OUT/<name>.wav (16-bit mono). Two kinds of recipe:

effect  "tones": a list of tones mixed together. A tone has
          at        seconds from the start (default 0)
          length    seconds
          wave      sine, square, triangle, sawtooth, trapezium, exp, pluck,
                    noise, pinknoise, brownnoise
          pitch     "440", "A4", a sweep "A4:A5" / "300:900" (linear) or "300/900"
                    (exponential); not used by the noises
          duty      percentage of each cycle that is "on" (square) or rising (triangle), optional
          volume    0..1 (default 1), relative to the other tones
          attack, release   seconds of fade-in and fade-out (defaults 0.005, 0.03)
          fade      shape of the fades: q (quarter sine), h (half sine), t (linear),
                    l (logarithmic), p (inverted parabola); default q
          effects   extra sox effects for this tone, e.g. "lowpass 3000" or "tremolo 20 60"
        "effects" (optional) is applied to the mix of all tones.
music   a seamless loop: "bpm", "beatsPerBar", "bars" and "voices". Each voice plays one note
        per token of its "bars" (one text per bar): "A4:4" is A4 for four sixteenths, "A3+C4+E4:8"
        a chord, "r:4" a rest. Every bar must fill beatsPerBar * 4 sixteenths. A voice has a
        "wave", "volume", "attack", "release", "fade", "gate" (the part of each slot a note
        sounds, default 0.9) and "effects" like a tone; a drum voice has a "kit" instead of a
        wave: its tokens name kit pieces (tones without "at"). The loop is rendered twice and
        the second pass kept, so echoes and filters wrap round the loop point.
Every sound is finally normalised to its "peak" (dBFS, default -6); effects end with a 3 ms fade.

Problems are reported all at once as "FILE: $.json.path: what is wrong"; the exit code is 1.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

RATE = 44100
WAVES = ["sine", "square", "triangle", "sawtooth", "trapezium", "exp", "pluck",
         "noise", "pinknoise", "brownnoise"]
NOISES = {"noise", "pinknoise", "brownnoise"}
FADES = ["q", "h", "t", "l", "p"]
NAME_RE = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")
NOTE_RE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
SEMITONE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
TONE_KEYS = {"at", "length", "wave", "pitch", "duty", "volume", "attack", "release", "fade",
             "effects", "about"}
KIT_KEYS = TONE_KEYS - {"at"}
VOICE_KEYS = {"wave", "kit", "volume", "attack", "release", "fade", "gate", "duty", "effects",
              "bars", "about"}
SOUND_KEYS = {"name", "kind", "about", "peak", "tones", "effects", "bpm", "beatsPerBar", "bars",
              "voices"}


class Problems:
    def __init__(self, file):
        self.file = file
        self.list = []

    def add(self, path, what):
        self.list.append(f"{self.file}: {path}: {what}")


def note_hz(text):
    """'A4' -> 440.0; numbers pass through; None when neither."""
    try:
        hz = float(text)
        return hz if hz > 0 else None
    except ValueError:
        pass
    m = NOTE_RE.match(text)
    if not m:
        return None
    letter, accidental, octave = m.group(1).upper(), m.group(2), int(m.group(3))
    semis = SEMITONE[letter] + (1 if accidental == "#" else -1 if accidental == "b" else 0)
    semis += (octave - 4) * 12
    return 440.0 * 2 ** (semis / 12)


def parse_pitch(text, path, problems):
    """'A4' or 'A4:A5' or '300/900' -> sox frequency argument (Hz), or None."""
    m = re.match(r"^([^:/]+)(?:([:/])([^:/]+))?$", text)
    if not m:
        problems.add(path, f'pitch "{text}" is not a note, a frequency or a sweep "a:b" / "a/b"')
        return None
    f1 = note_hz(m.group(1))
    f2 = note_hz(m.group(3)) if m.group(3) else None
    if f1 is None or (m.group(3) and f2 is None):
        problems.add(path, f'pitch "{text}" is not a note (like A4, C#5) or a frequency in Hz')
        return None
    if f2 is None:
        return f"{f1:.4f}"
    return f"{f1:.4f}{m.group(2)}{f2:.4f}"


def number(obj, key, path, problems, default=None, lo=None, hi=None):
    if key not in obj:
        if default is None:
            problems.add(f"{path}.{key}", "missing (a number is required)")
        return default
    v = obj[key]
    if isinstance(v, bool) or not isinstance(v, (int, float)):
        problems.add(f"{path}.{key}", "expected a number")
        return default
    if (lo is not None and v < lo) or (hi is not None and v > hi):
        problems.add(f"{path}.{key}", f"{v} is outside {lo} .. {hi}")
        return default
    return float(v)


def text(obj, key, path, problems, default=None):
    if key not in obj:
        if default is None:
            problems.add(f"{path}.{key}", "missing (a text is required)")
        return default
    v = obj[key]
    if not isinstance(v, str):
        problems.add(f"{path}.{key}", "expected a text")
        return default
    return v


def check_keys(obj, allowed, path, problems):
    for k in obj:
        if k not in allowed:
            problems.add(f"{path}.{k}", f'unknown field (allowed: {", ".join(sorted(allowed))})')


def parse_tone(t, path, problems, with_at=True, need_length=True):
    """A validated tone: dict with seconds and sox arguments."""
    if not isinstance(t, dict):
        problems.add(path, "expected an object")
        return None
    check_keys(t, TONE_KEYS if with_at else KIT_KEYS, path, problems)
    tone = {}
    tone["at"] = number(t, "at", path, problems, 0.0, 0.0, 60.0) if with_at else 0.0
    tone["length"] = (number(t, "length", path, problems, None, 0.001, 60.0) if need_length
                      else number(t, "length", path, problems, 0.0, 0.0, 60.0))
    wave = text(t, "wave", path, problems)
    if wave is not None and wave not in WAVES:
        problems.add(f"{path}.wave", f'unknown wave "{wave}" (allowed: {", ".join(WAVES)})')
        wave = None
    tone["wave"] = wave
    tone["freq"] = None
    if wave is not None and wave not in NOISES:
        pitch = text(t, "pitch", path, problems)
        if pitch is not None:
            tone["freq"] = parse_pitch(pitch, f"{path}.pitch", problems)
    tone["duty"] = number(t, "duty", path, problems, -1.0, 1.0, 99.0)
    tone["volume"] = number(t, "volume", path, problems, 1.0, 0.0, 1.0)
    tone["attack"] = number(t, "attack", path, problems, 0.005, 0.0, 10.0)
    tone["release"] = number(t, "release", path, problems, 0.03, 0.0, 10.0)
    fade = text(t, "fade", path, problems, "q")
    if fade not in FADES:
        problems.add(f"{path}.fade", f'unknown fade "{fade}" (allowed: {", ".join(FADES)})')
        fade = "q"
    tone["fade"] = fade
    tone["effects"] = text(t, "effects", path, problems, "").split()
    ok = tone["length"] is not None and tone["wave"] is not None
    if ok and tone["length"] and tone["attack"] + tone["release"] > tone["length"] + 1e-9:
        problems.add(path, "attack + release is longer than the tone")
    return tone if ok else None


def parse_bar(bar, path, problems, sixteenths, kit):
    """'A4:4 r:4 C5+E5:8' -> [(pitches or kit names or [], length in sixteenths)]."""
    notes = []
    total = 0
    for token in bar.split():
        m = re.match(r"^([^:]+):(\d+)$", token)
        if not m or int(m.group(2)) == 0:
            problems.add(path, f'"{token}" is not NOTE:SIXTEENTHS (like A4:4, A3+C4:8 or r:2)')
            continue
        what, n = m.group(1), int(m.group(2))
        total += n
        if what == "r":
            notes.append(([], n))
            continue
        parts = what.split("+")
        if kit is not None:
            bad = [p for p in parts if p not in kit]
            if bad:
                problems.add(path, f'"{token}": no kit piece "{bad[0]}" (kit: {", ".join(kit)})')
                continue
            notes.append((parts, n))
        else:
            hz = [note_hz(p) for p in parts]
            if any(h is None for h in hz) or any(re.match(r"^\d", p) for p in parts):
                problems.add(path, f'"{token}": not a note (like A4, C#5, Bb3) or a chord A3+C4')
                continue
            notes.append(([f"{h:.4f}" for h in hz], n))
    if total != sixteenths:
        problems.add(path, f"the bar holds {total} sixteenths, expected {sixteenths}")
    return notes


def parse_sound(s, path, problems):
    if not isinstance(s, dict):
        problems.add(path, "expected an object")
        return None
    check_keys(s, SOUND_KEYS, path, problems)
    sound = {"path": path}
    name = text(s, "name", path, problems)
    if name is not None and not NAME_RE.match(name):
        problems.add(f"{path}.name", f'"{name}" must be letters, digits and _ (it names a file)')
        name = None
    sound["name"] = name
    kind = text(s, "kind", path, problems)
    if kind not in (None, "effect", "music"):
        problems.add(f"{path}.kind", f'unknown kind "{kind}" (allowed: effect, music)')
        kind = None
    sound["kind"] = kind
    sound["peak"] = number(s, "peak", path, problems, -6.0, -40.0, -1.0)
    sound["effects"] = text(s, "effects", path, problems, "").split()
    if kind == "effect":
        for k in ("bpm", "beatsPerBar", "bars", "voices"):
            if k in s:
                problems.add(f"{path}.{k}", "only music has this field")
        tones = s.get("tones")
        if not isinstance(tones, list) or not tones:
            problems.add(f"{path}.tones", "missing (a list of tones is required)")
            return None
        sound["tones"] = [parse_tone(t, f"{path}.tones[{i}]", problems)
                          for i, t in enumerate(tones)]
        if any(t is None for t in sound["tones"]):
            return None
    elif kind == "music":
        if "tones" in s:
            problems.add(f"{path}.tones", "music has voices, not tones")
        bpm = number(s, "bpm", path, problems, None, 30.0, 300.0)
        per_bar = number(s, "beatsPerBar", path, problems, 4.0, 1.0, 16.0)
        bars = number(s, "bars", path, problems, None, 1.0, 256.0)
        if bpm is None or bars is None:
            return None
        slot = RATE * 15.0 / bpm  # samples per sixteenth
        if abs(slot - round(slot)) > 1e-9:
            problems.add(f"{path}.bpm", f"{bpm:g} bpm gives {slot:.3f} samples a sixteenth at "
                         f"{RATE} Hz; choose one that gives whole samples (120 does not; 126, "
                         f"140, 147 and 150 do)")
            return None
        sound["slot"] = int(round(slot))
        sound["sixteenths"] = int(per_bar) * 4
        sound["bars"] = int(bars)
        voices = s.get("voices")
        if not isinstance(voices, list) or not voices:
            problems.add(f"{path}.voices", "missing (a list of voices is required)")
            return None
        sound["voices"] = []
        for i, v in enumerate(voices):
            vp = f"{path}.voices[{i}]"
            if not isinstance(v, dict):
                problems.add(vp, "expected an object")
                continue
            check_keys(v, VOICE_KEYS, vp, problems)
            voice = {"path": vp}
            voice["volume"] = number(v, "volume", vp, problems, 1.0, 0.0, 1.0)
            voice["gate"] = number(v, "gate", vp, problems, 0.9, 0.05, 1.0)
            voice["effects"] = text(v, "effects", vp, problems, "").split()
            kit = None
            if "kit" in v:
                if "wave" in v:
                    problems.add(f"{vp}.wave", "a drum voice has a kit, not a wave")
                if not isinstance(v["kit"], dict) or not v["kit"]:
                    problems.add(f"{vp}.kit", "expected an object of kit pieces")
                    continue
                kit = {}
                for piece, t in v["kit"].items():
                    tone = parse_tone(t, f"{vp}.kit.{piece}", problems, with_at=False)
                    if tone is not None:
                        kit[piece] = tone
                voice["kit"] = kit
            else:
                template = {k: v[k] for k in ("wave", "duty", "attack", "release", "fade")
                            if k in v}
                template["pitch"] = "A4"
                tone = parse_tone(template, vp, problems, with_at=False, need_length=False)
                if tone is None:
                    continue
                voice["tone"] = tone
            bars_list = v.get("bars")
            if not isinstance(bars_list, list) or not all(isinstance(b, str) for b in bars_list):
                problems.add(f"{vp}.bars", "missing (a list of texts, one per bar, is required)")
                continue
            if len(bars_list) != sound["bars"]:
                problems.add(f"{vp}.bars", f"{len(bars_list)} bars, the loop has {sound['bars']}")
            voice["notes"] = []
            for j, b in enumerate(bars_list):
                voice["notes"] += parse_bar(b, f"{vp}.bars[{j}]", problems,
                                            sound["sixteenths"], kit)
            sound["voices"].append(voice)
    return sound


def load_recipes(path, shown):
    problems = Problems(shown)
    try:
        with open(path, encoding="utf-8") as f:
            root = json.load(f)
    except OSError as e:
        problems.add("$", f"cannot be read ({e.strerror})")
        return [], problems
    except json.JSONDecodeError as e:
        problems.list.append(f"{shown}: not valid JSON at line {e.lineno}, column {e.colno}")
        return [], problems
    if not isinstance(root, dict) or not isinstance(root.get("sounds"), list):
        problems.add("$.sounds", "missing (a list of sounds is required)")
        return [], problems
    sounds = []
    seen = {}
    for i, s in enumerate(root["sounds"]):
        sound = parse_sound(s, f"$.sounds[{i}]", problems)
        name = s.get("name") if isinstance(s, dict) else None
        if isinstance(name, str):
            if name in seen:
                problems.add(f"$.sounds[{i}].name", f'"{name}" is already the name of $.sounds[{seen[name]}]')
            else:
                seen[name] = i
        if sound is not None and sound["name"] and sound["kind"]:
            sounds.append(sound)
    return sounds, problems


# --- rendering ---------------------------------------------------------------------------------

def sox(*args):
    cmd = ["sox", "-R", "-V2", *[str(a) for a in args]]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0 or "clip" in r.stderr.lower():
        raise RuntimeError(" ".join(cmd) + "\n" + r.stderr.strip())


def render_tone(tone, samples, out, volume_scale=1.0, pitch=None):
    """One tone of `samples` samples (its fades inside) into `out`."""
    length = f"{samples}s"
    synth = ["synth", length, tone["wave"]]
    freq = pitch if pitch is not None else tone["freq"]
    if tone["wave"] not in NOISES:
        synth.append(freq)
        if tone["duty"] >= 0:
            synth += ["0", "0", f"{tone['duty']:g}"]
    attack = min(int(round(tone["attack"] * RATE)), samples // 2)
    release = min(int(round(tone["release"] * RATE)), samples - attack)
    fade = ["fade", tone["fade"], f"{attack}s", length, f"{release}s"]
    # Quiet enough that a mix of many tones stays below full scale; the peak is set at the end.
    vol = ["vol", f"{0.2 * tone['volume'] * volume_scale:.5f}"]
    # The rate goes before -n: the effects then run at the output's rate, and sample counts
    # ("123s") mean samples of the output.
    sox("-r", RATE, "-c", 1, "-n", "-b", 24, out, *synth, *vol, *tone["effects"], *fade,
        "trim", "0s", length)


def mix(inputs, out, extra=()):
    if len(inputs) == 1:
        sox(inputs[0], out, *extra)
    else:
        args = []
        for f in inputs:
            args += ["-v", "1", f]
        sox("-m", *args, out, *extra)


def finish(mixed, sound, out, total_samples=None):
    """Effects of the whole sound, the closing fade, the peak, 16 bits."""
    trim = ["trim", "0s", f"{total_samples}s"] if total_samples else []
    tmp = out + ".tmp.wav"
    sox(mixed, "-b", 24, tmp, *sound["effects"], *trim)
    end_fade = [] if sound["kind"] == "music" else ["fade", "q", "0", "-0", "0.003"]
    sox(tmp, "-b", 16, "-D", out, *end_fade, "gain", "-n", f"{sound['peak']:g}")
    os.remove(tmp)


def render_effect(sound, work, out):
    files = []
    for i, tone in enumerate(sound["tones"]):
        f = os.path.join(work, f"t{i}.wav")
        samples = int(round(tone["length"] * RATE))
        render_tone(tone, samples, f)
        if tone["at"] > 0:
            g = os.path.join(work, f"t{i}p.wav")
            sox(f, g, "pad", f"{int(round(tone['at'] * RATE))}s")
            f = g
        files.append(f)
    mixed = os.path.join(work, "mix.wav")
    # Shorter tones are padded with silence: the effect ends where its last tone ends.
    mix(files, mixed)
    finish(mixed, sound, out)


def render_music(sound, work, out):
    slot = sound["slot"]
    loop = slot * sound["sixteenths"] * sound["bars"]
    voices = []
    cache = {}
    for vi, voice in enumerate(sound["voices"]):
        parts = []
        for ni, (what, n) in enumerate(voice["notes"]):
            span = n * slot
            key = (vi, tuple(what), n)
            if key in cache:
                parts.append(cache[key])
                continue
            f = os.path.join(work, f"v{vi}n{ni}.wav")
            if not what:
                sox("-r", RATE, "-c", 1, "-n", "-b", 24, f, "trim", "0s", f"{span}s")
            else:
                sounding = max(1, int(span * voice["gate"]))
                tones = []
                for k, w in enumerate(what):
                    t = os.path.join(work, f"v{vi}n{ni}c{k}.wav")
                    if "kit" in voice:
                        piece = voice["kit"][w]
                        length = min(sounding, int(round(piece["length"] * RATE))) or sounding
                        render_tone(piece, length, t, voice["volume"])
                    else:
                        render_tone(voice["tone"], sounding, t, voice["volume"], pitch=w)
                    tones.append(t)
                chord = os.path.join(work, f"v{vi}n{ni}m.wav")
                mix(tones, chord)
                sox(chord, f, "pad", "0s", f"{span}s", "trim", "0s", f"{span}s")
            cache[key] = f
            parts.append(f)
        # Two passes of the loop: the second starts with the first's echoes and filter tails,
        # which is exactly what the player hears after the loop point.
        twice = os.path.join(work, f"v{vi}x2.wav")
        concat_list = parts + parts
        sox(*concat_list, twice)
        v = os.path.join(work, f"v{vi}.wav")
        sox(twice, v, *voice["effects"], "trim", f"{loop}s", f"{loop}s")
        voices.append(v)
    mixed = os.path.join(work, "mix.wav")
    mix(voices, mixed)
    finish(mixed, sound, out, loop)


def check_output(path):
    r = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True)
    stats = {}
    for line in r.stderr.splitlines():
        if ":" in line:
            k, _, v = line.rpartition(":")
            stats[k.strip()] = v.strip()
    peak = max(abs(float(stats.get("Maximum amplitude", 0))),
               abs(float(stats.get("Minimum amplitude", 0))))
    return float(stats.get("Length (seconds)", 0)), peak


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--recipes", required=True)
    ap.add_argument("--out")
    ap.add_argument("--only", action="append", default=[])
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--shown", help="the recipes' name in messages (default: the path given)")
    args = ap.parse_args()

    shown = args.shown or args.recipes
    sounds, problems = load_recipes(args.recipes, shown)
    names = {s["name"] for s in sounds}
    for n in args.only:
        if n not in names and not problems.list:
            problems.list.append(f"{shown}: no sound named \"{n}\"")
    if problems.list:
        print("\n".join(problems.list), file=sys.stderr)
        return 1
    if args.check:
        return 0
    if not args.out:
        print("--out is required", file=sys.stderr)
        return 2
    if shutil.which("sox") is None:
        print("sox is not installed (Debian package sox)", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for sound in sounds:
        if args.only and sound["name"] not in args.only:
            continue
        out = os.path.join(args.out, sound["name"] + ".wav")
        with tempfile.TemporaryDirectory(prefix="laoyeji-sound-") as work:
            try:
                part = out + ".part.wav"
                (render_music if sound["kind"] == "music" else render_effect)(sound, work, part)
                os.replace(part, out)
            except RuntimeError as e:
                print(f"{shown}: {sound['path']}: sox failed:\n{e}", file=sys.stderr)
                return 1
        length, peak = check_output(out)
        print(f"{sound['name']}: {length:.3f} s, peak {peak:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
