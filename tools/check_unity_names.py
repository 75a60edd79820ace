#!/usr/bin/env python3
"""Finds file-local names that would collide in a unity build, before one is compiled.

A unity build compiles several sources of a target as one file, so two sources that each define
the same name in an anonymous namespace, or as a `static` function or variable, in the same
enclosing namespace, stop compiling together (or, for overloads that match, call the wrong one).
This check reads every source under the given folders (default: src, tests, bench, fuzz) and
reports each name defined file-locally in more than one source of the same folder tree, with
the files and lines. Functions with different parameter lists are overloads and pass.

    tools/check_unity_names.py [ROOT]          exit 1 when a collision is found
"""
import os
import re
import sys
from collections import defaultdict

FOLDERS = ("src", "tests", "bench", "fuzz")

DECL_TYPE = re.compile(r"^\s*(?:struct|class|enum(?:\s+class)?|union)\s+(\w+)\s*(?:final\s*)?[:{]")
DECL_USING = re.compile(r"^\s*using\s+(\w+)\s*=")
# A function definition or declaration at the start of a line: result type, name, parameters.
DECL_FUNC = re.compile(
    r"^\s*(?:static\s+|inline\s+|constexpr\s+|\[\[\w+\]\]\s*)*"
    r"(?:[\w:<>,\*&\s]+?)\s*[\*&\s](\w+)\s*\(([^;{]*?)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>]+\s*)?\{"
)
DECL_VAR = re.compile(
    r"^\s*(?:static\s+|inline\s+|constexpr\s+|const\s+|thread_local\s+)*"
    r"[\w:<>,\*&\s]+?[\s\*&](\w+)\s*(?:\[[^\]]*\])?\s*(?:=|\{|;)"
)
KEYWORDS = {"return", "if", "for", "while", "switch", "else", "do", "case", "default", "operator",
            "namespace", "template", "typename", "using", "delete", "new", "sizeof", "public",
            "private", "protected", "friend", "goto", "break", "continue", "throw", "co_return",
            "co_await", "co_yield"}


def strip(text):
    """The source without comments, string and character literals (newlines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + (m.group(1) if m else "") + '"', i)
            end = n if end < 0 else end + len(m.group(1) if m else "") + 2
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def file_local_names(path):
    """(kind, namespace path, name, parameters or None, line) of each file-local definition."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip(f.read())
    found = []
    # A stack of scopes: ("ns", name) for a named namespace, ("anon",) for an anonymous one,
    # ("other",) for any other brace (functions, classes, initialisers).
    stack = []
    pending = None  # what the next "{" opens
    line_no = 1
    statement = ""
    statement_line = 1
    for ch_line in text.split("\n"):
        stripped = ch_line.strip()
        if not stripped.startswith("#"):
            in_anon = any(s[0] == "anon" for s in stack)
            at_namespace_level = all(s[0] in ("ns", "anon", "join") for s in stack)
            if at_namespace_level and stripped:
                ns = tuple(s[1] for s in stack if s[0] == "ns")
                is_static = re.match(r"^\s*static\b", ch_line) is not None
                if in_anon or is_static:
                    m = DECL_TYPE.match(ch_line) or DECL_USING.match(ch_line)
                    if m and in_anon:
                        found.append(("type", ns, m.group(1), None, line_no))
                    else:
                        m = DECL_FUNC.match(ch_line)
                        if m and m.group(1) not in KEYWORDS:
                            params = re.sub(r"\s+", " ", m.group(2)).strip()
                            params = re.sub(r"\b\w+\s*(,|$)", r"\1", params)  # drop names
                            # A defaulted parameter makes a call match overloads with fewer.
                            if "=" in m.group(2):
                                params = "..."
                            found.append(("function", ns, m.group(1), params, line_no))
                        else:
                            m = DECL_VAR.match(ch_line)
                            alias = re.match(r"^\s*(using\s+)?namespace\b", ch_line)
                            if (m and not alias and m.group(1) not in KEYWORDS
                                    and "(" not in ch_line.split("=")[0]):
                                found.append(("variable", ns, m.group(1), None, line_no))
            for i, c in enumerate(ch_line):
                if c == "{":
                    head = (statement + ch_line[:i]).strip()
                    # "namespace a::b {" opens both; a "join" entry closes them with its brace.
                    m = re.search(r"\bnamespace\s*([\w:]*)\s*$", head)
                    if m and m.group(1):
                        for part in m.group(1).split("::"):
                            stack.append(("ns", part))
                        stack.append(("join", len(m.group(1).split("::"))))
                    elif m:
                        stack.append(("anon",))
                    else:
                        stack.append(("other",))
                    statement = ""
                elif c == "}":
                    if stack:
                        top = stack.pop()
                        if top[0] == "join":
                            for _ in range(top[1]):
                                stack.pop()
                    statement = ""
                elif c == ";":
                    statement = ""
            tail = ch_line.rsplit("{", 1)[-1].rsplit("}", 1)[-1].rsplit(";", 1)[-1]
            statement = (statement + " " + tail)[-400:]
        line_no += 1
    return found


def Target(rel):
    """The library a source is compiled into, as the build groups them: each engine part, the
    game, the entry points, and each of tests, bench and fuzz."""
    parts = rel.split(os.sep)
    if parts[:3] == ["tests", "engine", "jni"]:
        return "tests/engine/jni"  # the JVM tests are a program of their own
    if parts[0] == "src" and len(parts) > 2 and parts[1] == "engine":
        return "/".join(parts[:3])
    if parts[0] == "src" and len(parts) > 1:
        return "/".join(parts[:2])
    return parts[0]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    seen = defaultdict(list)
    defaulted = defaultdict(list)
    for folder in FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith(".cpp"):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                target = Target(rel)
                for kind, ns, local, params, line in file_local_names(path):
                    key = (target, kind, ns, local, params if kind == "function" else None)
                    if kind == "function":
                        defaulted[(target, ns, local)].append((params, rel, line))
                    seen[key].append((rel, line))
    # A function with a defaulted parameter collides with every same-named one of another file.
    for (target, ns, local), defs in defaulted.items():
        if any(p == "..." for p, _, _ in defs) and len({f for _, f, _ in defs}) > 1:
            seen[(target, "function", ns, local, "...")] = [(f, l) for _, f, l in defs]
    collisions = {k: v for k, v in seen.items() if len({f for f, _ in v}) > 1}
    for (target, kind, ns, local, params), where in sorted(collisions.items()):
        scope = "::".join(ns) or "the global namespace"
        sig = "(" + params + ")" if kind == "function" else ""
        places = ", ".join("%s:%d" % w for w in where)
        print("check_unity_names: %s %s%s in %s is file-local in several sources of %s/ "
              "(they collide in a unity build): %s; give each its own name"
              % (kind, local, sig, scope, target, places))
    if collisions:
        return 1
    print("check_unity_names: no file-local name is defined twice")
    return 0


if __name__ == "__main__":
    sys.exit(main())
