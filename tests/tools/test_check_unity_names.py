#!/usr/bin/env python3
"""The unity-build name check on small sources: two files defining the same file-local function,
variable or type in one library are reported with both places; overloads, names in different
libraries, members and names inside functions pass."""
import os
import subprocess
import sys
import tempfile

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "check_unity_names.py")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        r = subprocess.run([sys.executable, TOOL, root], capture_output=True, text=True)
        return r.returncode, r.stdout


def main():
    failures = []

    def expect(name, files, code, fragments=()):
        got, out = run(files)
        if got != code or any(f not in out for f in fragments):
            failures.append("%s: exit %d (wanted %d)\n%s" % (name, got, code, out))

    same = "namespace vel {\nnamespace {\nvoid SetShown(Node* n, bool shown) {\n}\n}  // namespace\n}\n"
    expect("a function twice in the game", {"src/game/a/A.cpp": same, "src/game/b/B.cpp": same}, 1,
           ("SetShown", "src/game/a/A.cpp:3", "src/game/b/B.cpp:3"))
    expect("in two libraries", {"src/game/A.cpp": same, "src/engine/ui/B.cpp": same}, 0)
    other = same.replace("bool shown", "int times")
    expect("overloads", {"src/game/A.cpp": same, "src/game/B.cpp": other}, 0)
    const = "namespace vel {\nnamespace {\nconstexpr const char* kPath = \"x\";\nstruct Row {\n  int kPath = 0;\n};\n}\n}\n"
    expect("a constant and a type twice", {"tests/A.cpp": const, "tests/b/B.cpp": const}, 1,
           ("variable kPath", "type Row"))
    static = "namespace vel {\nstatic int Count(int a) {\n  int kLocal = a;\n  return kLocal;\n}\n}\n"
    expect("static functions; locals are not file-level",
           {"src/game/A.cpp": static, "src/game/B.cpp": static}, 1, ("function Count",))
    members = "namespace vel {\nvoid Foo::SetShown(Node* n, bool shown) {\n}\n}\n"
    expect("member definitions", {"src/game/A.cpp": members, "src/game/B.cpp": members}, 0)
    alias = "namespace fs = std::filesystem;\nusing namespace vel;\n"
    expect("aliases and using-directives", {"tests/A.cpp": alias, "tests/B.cpp": alias}, 0)
    short = "namespace vel {\nnamespace {\nint Record(int level) {\n  return level;\n}\n}\n}\n"
    longer = "namespace vel {\nnamespace {\nint Record(int level, int galaxy = 1) {\n  return level;\n}\n}\n}\n"
    expect("a defaulted parameter makes overloads ambiguous",
           {"tests/A.cpp": short, "tests/B.cpp": longer}, 1, ("function Record",))
    for f in failures:
        print("FAIL", f)
    print("%d of 8 cases failed" % len(failures) if failures else "all 8 cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
