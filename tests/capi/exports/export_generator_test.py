"""The export generator's units keep the descriptions' own lines.

Run by ctest with NELTO_SOURCE_DIR (the source tree), NELTO_GENERATED_DIR (the
units the build generated from src/capi/exports) and CXX (the compiler the
build uses).
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = os.environ["NELTO_SOURCE_DIR"]
GENERATED_DIR = os.environ["NELTO_GENERATED_DIR"]
COMPILER = os.environ["CXX"]
GENERATOR = os.path.join(SOURCE_DIR, "cmake", "nelto_exports.py")

LINE_DIRECTIVE = re.compile(r'^#line (\d+) "(.*)"$')

# Each error the compiler must report at the line and column of the identifier
# in this description: one per kind of described C++ (a helper block, a one-line
# body, the second line of a longer body, a body that works on self and so is
# compiled into the export and its member, a member's own body).
FIXTURE = """\
# A type whose description holds one fault in every place C++ is written.
type Probe value int32_t
header probe.h
cpp {{
using namespace nelto;
const int kFromTheBlock = missing_in_block;
}}
export int32_t Probe_One(NeltoHandle p) @get One : int32 { return In<int32_t>(p) + missing_in_row; }
export int32_t Probe_Two(NeltoHandle p) {
  const int32_t x = In<int32_t>(p);
  return x + missing_on_second_line;
}
export int32_t Probe_Three(NeltoHandle p) @get Three : int32 self { return self + missing_in_self_body; }
member get Four : int32 { return Box(missing_in_member); }
"""


def generated_units(directory):
    return sorted(os.path.join(directory, name) for name in os.listdir(directory)
                  if name.startswith("capi_exports_") and name.endswith(".cpp"))


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


class DescribedSpans(unittest.TestCase):
    """Over the units the build made from the real descriptions."""

    def setUp(self):
        self.units = generated_units(GENERATED_DIR)
        self.assertGreater(len(self.units), 40)

    def test_each_span_is_its_description_text_at_its_line_and_column(self):
        spans = 0
        for unit in self.units:
            lines = read_lines(unit)
            unit_path = os.path.abspath(unit)
            for k, line in enumerate(lines):
                m = LINE_DIRECTIVE.match(line)
                if not m or m.group(2) == unit_path:
                    continue
                spans += 1
                described = read_lines(m.group(2))
                first = int(m.group(1)) - 1
                # The span runs to the directive that names the unit again.
                end = next(j for j in range(k + 1, len(lines)) if LINE_DIRECTIVE.match(lines[j]))
                for offset, text in enumerate(lines[k + 1:end]):
                    source = described[first + offset]
                    column = len(text) - len(text.lstrip(" ")) if offset == 0 else 0
                    with self.subTest(unit=os.path.basename(unit), line=k + 2 + offset):
                        self.assertEqual(text[column:].rstrip(), source[column:].rstrip())
        self.assertGreater(spans, 800)

    def test_after_each_span_the_unit_names_its_own_next_line(self):
        for unit in self.units:
            unit_path = os.path.abspath(unit)
            for k, line in enumerate(read_lines(unit)):
                m = LINE_DIRECTIVE.match(line)
                if m and m.group(2) == unit_path:
                    with self.subTest(unit=os.path.basename(unit), line=k + 1):
                        self.assertEqual(int(m.group(1)), k + 2)


class CompilerDiagnostics(unittest.TestCase):
    """A description with faults, generated and compiled."""

    def test_each_fault_is_reported_at_its_description_line_and_column(self):
        with tempfile.TemporaryDirectory() as work:
            description = os.path.join(work, "probe.api")
            with open(description, "w", encoding="utf-8") as f:
                f.write(FIXTURE)
            templates = os.path.join(work, "templates")
            os.mkdir(templates)
            with open(os.path.join(templates, "probe.h.in"), "w", encoding="utf-8") as f:
                f.write("@section Probe@\n")
            colors = os.path.join(work, "no_colors.inc")
            open(colors, "w").close()
            out = os.path.join(work, "generated")
            subprocess.run([sys.executable, GENERATOR, SOURCE_DIR, templates, colors, out, description], check=True)
            compiled = subprocess.run(
                [COMPILER, "-std=c++20", "-fsyntax-only", "-I", out, "-I", os.path.join(SOURCE_DIR, "include"),
                 "-I", os.path.join(SOURCE_DIR, "src"), os.path.join(out, "capi_exports_probe.cpp")],
                capture_output=True, text=True)
        self.assertNotEqual(compiled.returncode, 0)

        expected = {}
        for number, line in enumerate(FIXTURE.split("\n"), start=1):
            for m in re.finditer(r"missing_\w+", line):
                expected[m.group(0)] = (number, m.start() + 1)
        reported = {}
        pattern = re.compile(r"^(.*?):(\d+):(\d+): error: .*?(missing_\w+)")
        for line in compiled.stderr.split("\n"):
            m = pattern.match(line)
            if m:
                self.assertEqual(os.path.basename(m.group(1)), "probe.api", line)
                reported.setdefault(m.group(4), set()).add((int(m.group(2)), int(m.group(3))))
        self.assertEqual(reported, {name: {place} for name, place in expected.items()}, compiled.stderr)


if __name__ == "__main__":
    unittest.main()
