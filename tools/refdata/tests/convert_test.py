#!/usr/bin/env python3
"""The converter against its sources: the shipped tables are what it makes
of them, and a damaged source stops it with the file and line at fault,
leaving the output folder as it was."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CONVERT = os.path.join(HERE, "..", "convert.py")
SOURCES = os.path.join(HERE, "..", "sources")
SHIPPED = os.path.join(HERE, "..", "..", "..", "install", "Kubun")
EXTRA = "official-tables-extra"


def snapshot(folder):
    out = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            out[name] = f.read()
    return out


def line_of(path, needle):
    """The number of the first line of a file that holds needle, or that is
    needle when it starts with blanks."""
    with open(path, encoding="utf-8") as f:
        for i, line in enumerate(f, 1):
            if (line.rstrip("\n") == needle) if needle.startswith(" ") else (needle in line):
                return i
    raise AssertionError("%s not in %s" % (needle, path))


class Converter(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.sources = os.path.join(self.tmp.name, "sources")
        shutil.copytree(SOURCES, self.sources)
        self.out = os.path.join(self.tmp.name, "Kubun")
        shutil.copytree(SHIPPED, self.out)

    def tearDown(self):
        self.tmp.cleanup()

    def run_converter(self):
        return subprocess.run([sys.executable, CONVERT, "--refdata", self.sources, "--out", self.out, "--offline"],
                              capture_output=True, text=True)

    def test_the_shipped_tables_are_what_the_sources_make(self):
        r = self.run_converter()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(snapshot(self.out), snapshot(SHIPPED))

    def test_a_damaged_source_names_its_file_and_line_and_changes_nothing(self):
        bonus = os.path.join(EXTRA, "withholding-tax", "bonus-tables", "2026-01-01.yaml")
        commuting = os.path.join(EXTRA, "commuting-allowance", "tax-free-limits.yaml")
        otsu = os.path.join(EXTRA, "withholding-tax", "monthly-tables", "otsu-2027-01-01.csv")
        monthly = os.path.join(EXTRA, "withholding-tax", "monthly-tables", "2027-01-01.yaml")
        general = os.path.join(EXTRA, "employment-insurance", "types", "general.yaml")
        prefectures = os.path.join(EXTRA, "health-insurance", "kyoukaikenpo-prefectures", "2026-03-01.csv")
        formula = os.path.join(EXTRA, "withholding-tax", "computer-formula", "2027.yaml")
        cases = [
            # (file, text, replacement, the line the message names, what it says)
            (bonus, "    rate: 0.02042", "    rate: 0.02O42", "rate: 0.02O42", "not a number"),
            (bonus, "  - lowerLimit: 94000", "  - lowerLimit: 80000", "lowerLimit: 80000", "do not rise"),
            (commuting, "limit: 7300}", "limit: 7,300}", "limit: 7,300}", "key: value"),
            (otsu, "113000,115000,4100,", "113000,115000,4200,", "113000,115000,4200,", "differs from the table"),
            (monthly, "      - count: 3\n        amount: 0\n", "      - count: 3\n       amount: 0\n", "       amount: 0",
             "indentation"),
            (general, "    employeeRate: 0.006\n", "    employeeRate: 0.0065\n", "start: 2023-04-01", "differ"),
            (prefectures, "東京,9.85,1.62,11.47,0.23,2026-04-01", "東京,9.85,1.62", "東京,9.85,1.62", "fields"),
            (formula, "{upTo: 299999, rate: 0.3, add: 6667}", "{upTo: 299999, rate: 0.3, add: 6000}", "A: 177000",
             "worked example"),
        ]
        before = snapshot(self.out)
        for rel, old, new, marker, says in cases:
            with self.subTest(file=rel, damage=new):
                path = os.path.join(self.sources, rel)
                with open(path, encoding="utf-8") as f:
                    good = f.read()
                self.assertIn(old, good)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(good.replace(old, new, 1))
                try:
                    r = self.run_converter()
                    self.assertEqual(r.returncode, 1, r.stderr)
                    line = line_of(path, marker)
                    self.assertIn("%s:%d:" % (path, line), r.stderr)
                    self.assertIn(says, r.stderr)
                    self.assertEqual(snapshot(self.out), before)
                finally:
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(good)


if __name__ == "__main__":
    unittest.main()
