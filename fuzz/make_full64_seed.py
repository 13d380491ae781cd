# Makes fuzz/corpus/song/full64.MVT: run it, then "songtext to-song full64.txt full64.MVT".
# A song that uses all 64 patterns (every fourth row holds notes), 99 instruments and a full
# message: large, yet small enough that the round trips of song_loader_fuzz stay quick.
import random
r = random.Random(64)
notes = ["C-","C#","D-","D#","E-","F-","F#","G-","G#","A-","A#","B-"]
out = ["marvolt-song 1", 'name "Full house: 64 patterns"', 'composer "The fuzz seeds"',
       "speed 4", "stereo on", "opl3 on", "tremolo-depth on", "vibrato-depth off"]
order = list(range(64)) + [r.randrange(64) for _ in range(191)]
out.append("order " + " ".join("%02d" % o for o in order))
for i in range(1, 100):
    regs = " ".join("%02X" % r.randrange(256) for _ in range(11))
    out.append('instrument %02d "I%02d.INS" "Instrument number %02d" %s' % (i, i, i, regs))
for i in range(1, 25):
    out.append('message %02d "Line %02d of the song"' % (i, i))
letters = "CDEFGHIJMNRSTU"  # no speed changes, jumps or breaks: every row plays at speed 4
for p in range(64):
    out.append("pattern %02d" % p)
    for row in range(0, 64, 4):
        cells = []
        for t in range(1, 19):
            if t <= 3 or r.random() < 0.05:
                note = notes[r.randrange(12)] + str(r.randrange(8))
                cell = "%s %02d %02d %s%02X" % (note, r.randrange(1, 100), r.randrange(64),
                                                 letters[r.randrange(len(letters))], r.randrange(256))
            else:
                cell = "... .. .. ..."
            cells.append(cell)
        out.append("  %02d | " % row + " | ".join(cells))
open("full64.txt", "w").write("\n".join(out) + "\n")
