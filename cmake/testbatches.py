#!/usr/bin/env python3
"""Groups a test program's sources into batches, one translation unit each.

usage: testbatches.py ROOT OUTDIR SIZE INCLUDES SOURCE...

ROOT is the folder the sources are named relative to (on the include path),
OUTDIR where the batch files go, INCLUDES the other folders of the include
path (separated by ';'). A batch holds up to SIZE files of one folder,
in name order. Each file keeps the names it defines at namespace scope in its
anonymous namespace; two files of a batch defining the same name would clash,
so a batch file renames, around the file that includes it, every name the file
defines that another file of the batch names too (#define kP kP_b2 ... #undef).
A name tests are declared with (a suite, a fixture) keeps its own name (it names the
tests): a file defining such a name another file of the batch names starts a
new batch. Every header the batch's files include from the include path comes
first, so a rename reaches only the file's own text. A batch file is written
only when its text changes. Prints the batch files, one a line.
"""
import os
import re
import sys

KEYWORDS = {
    "alignas", "const", "constexpr", "consteval", "constinit", "extern", "inline", "static", "thread_local",
    "volatile", "void", "int", "char", "bool", "float", "double", "long", "short", "unsigned", "signed",
    "auto", "return", "operator", "template", "typename", "namespace", "struct", "class", "enum", "union",
    "using", "typedef", "if", "for", "while", "switch", "sizeof", "decltype", "static_assert", "noexcept",
}
TYPE_RE = re.compile(r"^(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(\w+)\b(?!\s*(?:::|<))")
ENUM_RE = re.compile(r"^enum\b[^{]*\{([^}]*)\}")
USING_RE = re.compile(r"^using\s+(\w+)\s*=")
DECL_RE = re.compile(r"^([^=(\[{;\"]*?)\b(\w+)\s*(\(|=|\[|\{|;)")
FIXTURE_RE = re.compile(r"\b(?:TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P|TYPED_TEST_SUITE)\(\s*(\w+)")
INSTANTIATE_RE = re.compile(r"\bINSTANTIATE_TEST_SUITE_P\(\s*\w+\s*,\s*(\w+)")
TOKEN_RE = re.compile(r"\b[A-Za-z_]\w*\b")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


# Headers that cannot meet in one translation unit: each defines the same
# inline function of one namespace (rcv::in).
APART = [("match/actions/receive/meetkit.h", "match/actions/receive/receivekit.h")]


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def scan(path, include_dirs):
    """The names the file defines at namespace scope, the names it uses, its fixtures and hoistable includes."""
    with open(path, encoding="utf-8") as f:
        raw = f.read()
    text = strip_comments(raw)
    defined = set()
    macros = set()
    in_enum = False
    depth_if = 0
    includes = []
    for line in text.split("\n"):
        s = line.strip()
        if s.startswith("#"):
            d = re.sub(r"^#\s*", "", s)
            if d.startswith("if"):
                depth_if += 1
            elif d.startswith("endif"):
                depth_if -= 1
            elif d.startswith("define"):
                m = re.match(r"define\s+(\w+)", d)
                if m:
                    macros.add(m.group(1))
            m = INCLUDE_RE.match(line)
            if m and depth_if == 0:
                name = m.group(2)
                if m.group(1) == "<" or any(os.path.isfile(os.path.join(d, name)) for d in include_dirs):
                    includes.append(line.strip())
            continue
        if in_enum:
            if line.startswith("}"):
                in_enum = False
            else:
                defined.update(re.findall(r"(\w+)\s*(?:=[^,]*)?(?:,|$)", s))
            continue
        if not line or line[0] in " \t}{)" or line.startswith("namespace") or line.startswith("extern \"C\""):
            continue
        if re.match(r"^enum\b", line) and "{" in line and "}" not in line:
            in_enum = True
        m = ENUM_RE.match(line)
        if m:
            # An unscoped enumeration's names are the namespace's.
            defined.update(re.findall(r"(\w+)\s*(?:=[^,]*)?(?:,|$)", m.group(1).strip()))
        m = TYPE_RE.match(line) or USING_RE.match(line)
        if m:
            defined.add(m.group(1))
            continue
        if re.match(r"^(?:enum|struct|class|union|template|extern)\b", line):
            continue
        m = DECL_RE.match(line)
        if m:
            head, name, what = m.group(1), m.group(2), m.group(3)
            if name in KEYWORDS or head.rstrip().endswith("::") or "operator" in head:
                continue
            if what == "(" and re.fullmatch(r"[A-Z0-9_]+", name):
                continue  # a macro's use (TEST, INSTANTIATE_TEST_SUITE_P)
            if not head.strip() and what == "(":
                continue  # a call, not a definition
            defined.add(name)
            if what == "=":
                defined.update(re.findall(r",\s*(\w+)\s*=", line))  # int a = 1, b = 2;
    tokens = set(TOKEN_RE.findall(re.sub(r'"(?:\\.|[^"\\])*"', '""', text)))
    fixtures = set(FIXTURE_RE.findall(text)) | set(INSTANTIATE_RE.findall(text))
    headers = {m.group(2) for m in map(INCLUDE_RE.match, raw.split("\n")) if m}
    return defined, tokens, fixtures, includes, macros, headers


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    root, outdir, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
    include_dirs = [root] + [d for d in sys.argv[4].split(";") if d]
    sources = sys.argv[5:]
    rels = [os.path.relpath(s, root) for s in sources]
    info = {r: scan(os.path.join(root, r), include_dirs) for r in rels}
    for r in rels:
        MEMBERS[r] = members_of(os.path.join(root, r))
    # The names each file's headers define, through their own headers: a
    # header another file of the batch brings may define a name this one
    # defines for itself.
    header_info = {}

    def header_names(name, seen):
        for d in include_dirs:
            path = os.path.join(d, name)
            if os.path.isfile(path):
                break
        else:
            return set(), set()
        if path in header_info:
            return header_info[path]
        if path in seen:
            return set(), set()
        seen.add(path)
        defined, _, _, _, _, headers = scan(path, include_dirs)
        names, files = set(defined), {path}
        for h in headers:
            n2, f2 = header_names(h, seen)
            names |= n2
            files |= f2
        header_info[path] = (names, files)
        return names, files

    brought = {}
    for r in rels:
        names, files = {}, set()
        for h in info[r][5]:
            n2, f2 = header_names(h, set())
            files |= f2
        brought[r] = files
    for r in rels:
        info[r] = info[r] + (brought[r],)
    global HEADER_NAMES
    HEADER_NAMES = {p: header_info[p][0] for p in header_info}

    # Batches of one folder, in name order, up to SIZE files, a new one where
    # a clash could not be renamed away.
    batches = []
    for rel in rels:
        folder = os.path.dirname(rel)
        cur = batches[-1] if batches else None
        if cur is None or cur[0] != folder or len(cur[1]) >= size or clashes(info, cur[1], rel):
            batches.append((folder, [rel]))
        else:
            cur[1].append(rel)

    counts = {}
    out = []
    for folder, files in batches:
        stem = folder.replace("/", "_") or "top"
        index = counts.get(stem, 0)
        counts[stem] = index + 1
        path = os.path.join(outdir, f"{stem}_{index}.cpp")
        out.append(path)
        lines = ["// Made by cmake/testbatches.py: the files below, compiled as one."]
        seen = set()
        if len(files) > 1:
            for rel in files:
                for inc in info[rel][3]:
                    if inc not in seen:
                        seen.add(inc)
                        lines.append(inc)
        for i, rel in enumerate(files):
            defined, _, fixtures, _, macros, _, _ = info[rel]
            others = set()
            for j, other in enumerate(files):
                if j != i:
                    others |= info[other][1] | foreign_names(info, rel, other)
            renamed = sorted(n for n in defined & others if not any(n in info[f][2] for f in files))
            for n in renamed:
                lines.append(f"#define {n} {n}_b{i}")
            lines.append(f'#include "{rel}"')
            # Its own macros end with it too.
            for n in renamed + sorted(macros):
                lines.append(f"#undef {n}")
        write_if_changed(path, "\n".join(lines) + "\n")
    # Batches of an earlier grouping go.
    for name in os.listdir(outdir):
        if os.path.join(outdir, name) not in out:
            os.remove(os.path.join(outdir, name))
    print("\n".join(out))


HEADER_NAMES = {}
# The names each file reaches as a member (a.n, p->n): a rename by macro
# would reach those too, so a file renaming such a name starts a new batch.
MEMBERS = {}
MEMBER_RE = re.compile(r"(?:\.|->)\s*([A-Za-z_]\w*)")


def members_of(path):
    with open(path, encoding="utf-8") as f:
        text = strip_comments(f.read())
    return set(MEMBER_RE.findall(re.sub(r'"(?:\\.|[^"\\])*"', '""', text)))


def foreign_names(info, rel, other):
    """The names defined by the headers OTHER brings that REL does not."""
    names = set()
    for h in info[other][6] - info[rel][6]:
        names |= HEADER_NAMES.get(h, set())
    return names


def clashes(info, files, rel):
    """Whether REL cannot join the batch: a fixture name defined twice or met with a name of the other file, or headers kept apart."""
    defined, tokens, fixtures, _, _, headers, _ = info[rel]
    for other in files:
        d2, t2, f2, _, _, h2, _ = info[other]
        if fixtures & defined & foreign_names(info, rel, other) or f2 & d2 & foreign_names(info, other, rel):
            return True
        for a, b in APART:
            if (a in headers and b in h2) or (b in headers and a in h2):
                return True
        if (defined & d2) & (fixtures | f2):
            return True
        if (fixtures & d2) - defined or (f2 & defined) - d2:
            return True
        mine, theirs = MEMBERS.get(rel, set()), MEMBERS.get(other, set())
        if (defined & mine) & (t2 | foreign_names(info, rel, other)) or (d2 & theirs) & (tokens | foreign_names(info, other, rel)):
            return True
    return False


if __name__ == "__main__":
    main()
