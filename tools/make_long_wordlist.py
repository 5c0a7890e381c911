#!/usr/bin/env python3
"""Writes src/wordlists/long_list.txt, the long passphrase word list.

The long list is the EFF large word list (src/wordlists/eff_large.txt, taken
verbatim) merged with 15,602 further words chosen here. The result is checked
in; the build only embeds it. Run this by hand when the list must change;
running it again on the same inputs writes the same file, byte for byte.

Where the words come from
  SCOWL (Spell Checker Oriented Word Lists, Kevin Atkinson), Debian package
  `scowl`: the graded lists /usr/share/dict/scowl/{english,american}-words.NN.
  The grade NN ranks words by how common they are (10 = the most common
  words; 35 and 50 = the words of a small and of a medium dictionary). Only
  words made wholly of the small letters a to z are read, so proper nouns
  (capitalised) and contractions (with an apostrophe) never enter; words
  that SCOWL's abbreviation lists hold in small letters ("ibid") are left
  out as well.
  WordNet 3.0 (Princeton University), Debian package `wordnet-base`: its
  index files /usr/share/wordnet/index.{noun,verb,adj,adv} tell which words
  are dictionary headwords and of which part of speech. SCOWL lists every
  regular form of a word, also odd ones ("abrupter", "photoed", "woulds");
  WordNet lets the script prefer headwords and plain forms to those.

Which words are left out as offensive
  Two lists from the npm registry, read from an npm install directory, and
  one of our own:
  - `cuss` 2.2.0 (MIT, by the "words" project): English profanities, slurs
    and obscenities, each rated 0 to 2 for how surely it is meant badly.
    Every word rated 1 or 2 is left out; 0 marks words rarely meant so.
  - `naughty-words` 1.2.0 (CC BY 4.0, the "List of Dirty, Naughty, Obscene
    and Otherwise Bad Words"), file en.json.
  - EXTRA_BLOCKED below: words the two lists miss, of the kinds that the
    EFF list also leaves out.
  A regular form (-s, -ed, -ing, -er, -est) of a left-out word is left out
  too, unless it is also the form of a harmless word ("spiced" of "spice").

How the words are chosen
  Candidates: 4 to 8 letters a to z, not an EFF word, not left out above,
  not one of a few odd forms (ODD_FORMS), and not a word that would
  disturb the list's fixed order (ORDER_GAPS).
  For each length the most common grade is taken first, then the next,
  until the count for that length is reached. Within a grade, headwords
  come first, then plain inflections of headwords (plurals of nouns, verb
  forms), then comparatives; a word that WordNet knows in none of these
  ways ("shes", "yous") is taken only from the two most common grades,
  where it is a real word ("because", "against"). Where a grade is taken
  only in part, the words of the group that is cut are sampled evenly over
  their alphabetical order, so that the list is not cut off at some letter.
  A few words are always included (REQUIRED_WORDS), whatever their grade.

Order of the file
  Ascending by key: the word with its capitals lowered and its hyphens
  removed, compared byte by byte; of two words with one key, the word that
  equals its key comes first ("ipad" before "iPad").

To rerun (Debian, as root where needed):
  apt-get install scowl wordnet-base npm
  npm install --no-save --prefix /tmp/wordlist-tools cuss@2.2.0 naughty-words@1.2.0
  python3 tools/make_long_wordlist.py --node-modules /tmp/wordlist-tools/node_modules

The script checks the versions of its sources and stops if they differ from
those named in SOURCE_VERSIONS (pass --any-versions to go on regardless; the
list will then change). It checks the finished list against every property
the program relies on before it writes anything.
"""

import argparse
import gzip
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EFF_FILE = os.path.join(ROOT, "src", "wordlists", "eff_large.txt")
OUTPUT_FILE = os.path.join(ROOT, "src", "wordlists", "long_list.txt")

SCOWL_DIR = "/usr/share/dict/scowl"
SCOWL_GRADES = [10, 20, 35, 40, 50, 55, 60, 70]
SCOWL_SPELLINGS = ["english", "american"]
# Grades whose words are taken even when WordNet does not know them.
TRUSTED_GRADES = [10, 20]

WORDNET_DIR = "/usr/share/wordnet"
PARTS_OF_SPEECH = ["noun", "verb", "adj", "adv"]

# Debian packages (version from their changelog) and npm packages.
SOURCE_VERSIONS = {
    "deb:scowl": "2020.12.07-2",
    "deb:wordnet-base": "1:3.0-37",
    "npm:cuss": "2.2.0",
    "npm:naughty-words": "1.2.0",
}

# Our own additions to the package lists: words that a passphrase should not
# put in front of anyone and that those lists do not carry (killing and
# death, insults and slurs, bodies and sex, drink and drugs, curses).
EXTRA_BLOCKED = """
    anthrax assassin autopsy behead bigot bisexual bloody bomb bombard
    bombed bomber bombing booze bosom breast buttock cancer castrate coffin
    coloreds corpse corpses cretin cripple cums dead deaden deader deadest
    deadlier deadly death deathbed deaths diarrhea died dies disease
    drunkard dunce dying execute fatso fatty foreplay freak funeral gays
    genocide ghetto godless gunfire gunned gunman gunmen gunshot guns hags
    hanged harlot heathen hell hellish hick hijack hostage idiotic infidel
    insane insanely insanity jerk jerky kidnap kill killer killing leper
    leprosy lesbian leukemia lewd loony lunatic lust madman maniac maniacal massacre midget
    moronic morgue naked noose nude obese overdose pervert pimple pimply
    queer rape rapes ravish rifle sadist sadistic satanic savage savagely
    savagery seduce sexism sexist shotgun slain slay sniper snot sodding
    spook stab strangle stripper suicidal tart terror testis thug tumor tush
    ugly urinate urine uteri vagina vaginae vodka warhead weirdo wench
    whiskey whisky wino zits
""".split()

# Forms that SCOWL lists and WordNet cannot rule out, but that nobody would
# write ("thous", "visaed").
ODD_FORMS = """
    ares kinda polkaed reals repletes sames thous visaed visaing weer weest
    wees
""".split()

# Words beyond the EFF list, per length.
COUNTS = {4: 1584, 5: 2256, 6: 3385, 7: 4166, 8: 4211}
TOTAL = 23378

# Always in the list: the words that open and close it, the neighbours of
# "eMusic" and "t-shirt", and the six mixed-case brand words.
REQUIRED_WORDS = [
    "aardvark", "abaci", "aback", "abaft", "abalone",
    "emulsion", "tsarist", "tsunami",
    "zounds", "zucchini", "zwieback", "zygote", "zymurgy",
    "eBay", "eMusic", "iPad", "iPhone", "iPod", "iTunes",
]

FIRST_WORDS = ["aardvark", "abaci", "aback", "abacus", "abaft", "abalone"]
LAST_WORDS = ["zoom", "zounds", "zucchini", "zwieback", "zygote", "zymurgy"]

# Pairs that must stand side by side, in this order.
NEIGHBOURS = [
    ("dropbox", "drop-down"),
    ("emulsion", "eMusic"),
    ("tsarist", "t-shirt"),
    ("t-shirt", "tsunami"),
    ("ebay", "eBay"), ("ipad", "iPad"), ("iphone", "iPhone"),
    ("ipod", "iPod"), ("itunes", "iTunes"), ("yoyo", "yo-yo"),
]

# The only places where the list steps down in plain byte order.
BYTE_ORDER_BREAKS = [
    ("dropbox", "drop-down"),
    ("ebay", "eBay"),
    ("emulsion", "eMusic"),
    ("ipad", "iPad"),
    ("iphone", "iPhone"),
    ("ipod", "iPod"),
    ("itunes", "iTunes"),
    ("tsarist", "t-shirt"),
    ("yoyo", "yo-yo"),
]

# Key ranges (exclusive at both ends) that must hold no chosen word, so that
# the fixed neighbours above stay neighbours and the list opens and closes
# as it must.
ORDER_GAPS = [
    ("", "abalone"),
    ("dropbox", "dropdown"),
    ("emulsion", "emusic"),
    ("tsarist", "tshirt"),
    ("tshirt", "tsunami"),
    ("zoom", "\x7f"),
]


def key_of(word):
    return word.lower().replace("-", "")


def sort_key(word):
    return (key_of(word), word != key_of(word))


def fail(message):
    sys.exit("make_long_wordlist: " + message)


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f]


def check_versions(node_modules):
    problems = []
    for source, wanted in SOURCE_VERSIONS.items():
        kind, name = source.split(":")
        try:
            if kind == "deb":
                path = "/usr/share/doc/%s/changelog.Debian.gz" % name
                with gzip.open(path, "rt", encoding="utf-8") as f:
                    found = re.search(r"\(([^)]*)\)", f.readline()).group(1)
            else:
                path = os.path.join(node_modules, name, "package.json")
                with open(path, encoding="utf-8") as f:
                    found = json.load(f).get("version", "none")
        except (OSError, AttributeError):
            found = "none"
        if found != wanted:
            problems.append("%s %s (expected %s)" % (name, found, wanted))
    return problems


def read_scowl():
    """Returns {word: grade} for the words of small letters a to z, and the
    set of abbreviations written in small letters."""
    grade_of = {}
    for grade in SCOWL_GRADES:
        for spelling in SCOWL_SPELLINGS:
            path = os.path.join(SCOWL_DIR, "%s-words.%d" % (spelling, grade))
            for word in read_lines(path):
                if re.fullmatch(r"[a-z]+", word) and word not in grade_of:
                    grade_of[word] = grade
    # Acronyms such as "BEST" or "CARE" cannot clash with a word; only the
    # abbreviations in small letters can.
    abbreviations = set()
    for name in sorted(os.listdir(SCOWL_DIR)):
        if "-abbreviations." in name:
            for word in read_lines(os.path.join(SCOWL_DIR, name)):
                if re.fullmatch(r"[a-z]+", word):
                    abbreviations.add(word)
    return grade_of, abbreviations


def read_wordnet():
    """Returns {headword: set of parts of speech}, and the irregular forms
    of nouns and verbs ("geese", "swum")."""
    parts = {}
    for part in PARTS_OF_SPEECH:
        for line in read_lines(os.path.join(WORDNET_DIR, "index." + part)):
            if not line.startswith(" "):
                parts.setdefault(line.split(" ", 1)[0], set()).add(part)
    irregular = set()
    for part in ["noun", "verb"]:
        for line in read_lines(os.path.join(WORDNET_DIR, part + ".exc")):
            irregular.add(line.split(" ", 1)[0])
    return parts, irregular


def read_blocklist(node_modules):
    blocked = set(EXTRA_BLOCKED)
    with open(os.path.join(node_modules, "cuss", "index.js"),
              encoding="utf-8") as f:
        source = f.read()
    entries = re.findall(r"^\s+'?([^':\n]+?)'?: ([0-9]),?$", source, re.M)
    if len(entries) < 1000:
        fail("could not read the word map of cuss/index.js")
    for word, rating in entries:
        if int(rating) >= 1:
            blocked.add(word.lower())
    with open(os.path.join(node_modules, "naughty-words", "en.json"),
              encoding="utf-8") as f:
        for word in json.load(f):
            blocked.add(word.lower())
    return blocked


def stems(word):
    """(stem, suffix) for every way in which word could be a regular form:
    suffix "s" (plural, third person), "ed", "ing" or "er" (comparative and
    superlative)."""
    found = []

    def add(stem, suffix):
        if len(stem) >= 3:
            found.append((stem, suffix))

    def add_with_e_and_doubling(stem, suffix):
        add(stem, suffix)
        add(stem + "e", suffix)
        if stem.endswith("i"):
            add(stem[:-1] + "y", suffix)
        if len(stem) >= 2 and stem[-1] == stem[-2] and stem[-1] not in "aeiou":
            add(stem[:-1], suffix)

    if word.endswith("ies"):
        add(word[:-3] + "y", "s")
    if word.endswith("es"):
        add(word[:-2], "s")
    if word.endswith("s") and not word.endswith("ss"):
        add(word[:-1], "s")
    if word.endswith("ed"):
        add_with_e_and_doubling(word[:-2], "ed")
    if word.endswith("ing"):
        add_with_e_and_doubling(word[:-3], "ing")
    for suffix in ["er", "est"]:
        if word.endswith(suffix):
            add_with_e_and_doubling(word[:-len(suffix)], "er")
    return found


def spread(words, count):
    """count words taken evenly over the alphabetical order of words."""
    words = sorted(words)
    total = len(words)
    return [words[(2 * i + 1) * total // (2 * count)] for i in range(count)]


def in_gap(word):
    key = key_of(word)
    if any(low < key < high for low, high in ORDER_GAPS):
        return True
    # "felt-tip" must keep its place in byte order too: no word "felt..."
    # may stand just before it.
    return key.startswith("felt") and len(key) > 4 and key < "felttip"


class Chooser:
    def __init__(self, eff, grade_of, abbreviations, blocked, wordnet):
        self.eff = set(eff)
        self.grade_of = grade_of
        self.abbreviations = abbreviations
        self.blocked = blocked
        self.parts, self.irregular = wordnet
        self.lexicon = set(grade_of) | self.eff
        # No new word may share a key with a word already in the list.
        self.fixed_keys = {key_of(w) for w in eff + REQUIRED_WORDS}

    def is_blocked(self, word):
        if word in self.blocked:
            return True
        found = {s for s, _ in stems(word) if s in self.lexicon}
        return bool(found & self.blocked) and found <= self.blocked

    def preference(self, word):
        """0 headword, 1 inflection of a headword, 2 comparative, 3 unknown
        to WordNet."""
        if word in self.parts:
            return 0
        if word in self.irregular:
            return 1
        forms = [(suffix, self.parts.get(stem, set()))
                 for stem, suffix in stems(word)]
        if any((suffix == "s" and parts & {"noun", "verb"}) or
               (suffix in ("ed", "ing") and "verb" in parts)
               for suffix, parts in forms):
            return 1
        if any(suffix == "er" and "adj" in parts for suffix, parts in forms):
            return 2
        return 3

    def choose(self):
        for word in REQUIRED_WORDS:
            if (word in self.eff or self.is_blocked(word.lower()) or
                    not 4 <= len(word) <= 8):
                fail("required word %r is unusable" % word)

        # Groups in the order in which they are taken: by grade, then by
        # preference within the grade.
        groups = {}
        for word, grade in sorted(self.grade_of.items()):
            if (not 4 <= len(word) <= 8 or word in self.fixed_keys or
                    word in self.abbreviations or word in ODD_FORMS or
                    in_gap(word) or self.is_blocked(word)):
                continue
            rank = self.preference(word)
            if rank == 3 and grade not in TRUSTED_GRADES:
                continue
            groups.setdefault((len(word), grade, rank), []).append(word)

        chosen = list(REQUIRED_WORDS)
        report = []
        for length, wanted in sorted(COUNTS.items()):
            have = sum(1 for w in chosen if len(w) == length)
            for (size, grade, rank), pool in sorted(groups.items()):
                if size != length or have == wanted:
                    continue
                picked = pool if have + len(pool) <= wanted else \
                    spread(pool, wanted - have)
                chosen += picked
                have += len(picked)
                report.append("length %d grade %d preference %d: %d of %d" %
                              (length, grade, rank, len(picked), len(pool)))
            if have != wanted:
                fail("only %d words of %d letters to be had" % (have, length))
        return chosen, report


def verify(words, eff):
    """Every property the program relies on; stops on the first miss."""
    def need(condition, what):
        if not condition:
            fail("finished list is wrong: " + what)

    eff_set = set(eff)
    need(len(words) == TOTAL, "count %d" % len(words))
    need(len(set(words)) == TOTAL, "duplicates")
    need(eff_set <= set(words), "EFF words missing")
    extra = [w for w in words if w not in eff_set]
    for length in range(3, 10):
        need(sum(1 for w in extra if len(w) == length) == COUNTS.get(length, 0),
             "count of other words of %d letters" % length)
    for w in words:
        need(re.fullmatch(r"[a-z][a-zA-Z-]{2,8}", w) is not None, "word " + w)
    keys = [key_of(w) for w in words]
    for i in range(1, TOTAL):
        need(keys[i - 1] < keys[i] or
             (keys[i - 1] == keys[i] and words[i - 1] == keys[i]),
             "order around " + words[i])
    breaks = [(words[i - 1], words[i]) for i in range(1, TOTAL)
              if words[i - 1] > words[i]]
    need(breaks == BYTE_ORDER_BREAKS, "byte order breaks %r" % breaks)
    position = {w: i for i, w in enumerate(words)}
    for before, after in NEIGHBOURS:
        need(position[after] == position[before] + 1,
             before + " next to " + after)
    need(words[:6] == FIRST_WORDS and words[-6:] == LAST_WORDS, "ends")
    # The EFF words keep their relative order, but for the three hyphenated
    # ones that the key order moves.
    moved = {"drop-down", "t-shirt", "yo-yo"}
    need([w for w in words if w in eff_set and w not in moved] ==
         [w for w in eff if w not in moved], "EFF relative order")
    need([w for w in words if w in eff_set].index("felt-tip") ==
         eff.index("felt-tip"), "place of felt-tip")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--node-modules", required=True,
                        help="npm install directory holding cuss and "
                             "naughty-words")
    parser.add_argument("--any-versions", action="store_true",
                        help="go on when the source versions differ")
    parser.add_argument("--report", action="store_true",
                        help="print how many words each group gave")
    args = parser.parse_args()

    problems = check_versions(args.node_modules)
    if problems and not args.any_versions:
        fail("unexpected sources: " + ", ".join(problems))

    eff = read_lines(EFF_FILE)
    grade_of, abbreviations = read_scowl()
    chooser = Chooser(eff, grade_of, abbreviations,
                      read_blocklist(args.node_modules), read_wordnet())
    chosen, report = chooser.choose()
    words = sorted(eff + chosen, key=sort_key)
    verify(words, eff)

    if args.report:
        print("\n".join(report))
    temporary = OUTPUT_FILE + ".tmp"
    with open(temporary, "w", encoding="ascii", newline="\n") as f:
        f.write("".join(w + "\n" for w in words))
    os.replace(temporary, OUTPUT_FILE)
    print("wrote %d words to %s" % (len(words), os.path.relpath(OUTPUT_FILE)))


if __name__ == "__main__":
    main()
