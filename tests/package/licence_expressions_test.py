"""DEP-5 licence synopses become the SPDX expressions a bill of materials
carries: SPDX's spelling of Debian's short names, "+" as "or later", a
comma binding loosest, exceptions, and a LicenseRef- for a name SPDX has not,
which keeps "+" apart; and an expression's terms, as a package's licence
field and its checks read them.
  python3 licence_expressions_test.py SOURCE_DIR"""
import os
import runpy
import sys
import unittest

source_dir = sys.argv.pop(1)
try:
    # The script's functions, without running it as a command.
    third_party = runpy.run_path(f"{source_dir}/release/third-party", run_name="third_party")
except ModuleNotFoundError as missing:
    # As every test does: skipped on a developer's machine, failed in CI.
    print(f"{'FAIL' if os.environ.get('CI') == 'true' else 'SKIP'}: {missing}", file=sys.stderr)
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

CASES = [
    ("MIT", "MIT"),
    ("Expat", "MIT"),
    ("expat", "MIT"),
    ("ZPL-2.1", "ZPL-2.1"),
    ("BSD-3-clause", "BSD-3-Clause"),
    ("GPL-2", "GPL-2.0-only"),
    ("GPL-2+", "GPL-2.0-or-later"),
    ("LGPL-2.1+", "LGPL-2.1-or-later"),
    ("GPL-3.0+", "GPL-3.0-or-later"),
    ("GPL-2+ or Artistic-2.0", "GPL-2.0-or-later OR Artistic-2.0"),
    ("BSD-2-clause-NetBSD and ISC", "BSD-2-Clause AND ISC"),
    ("GPL-2+ or Artistic-2.0, and BSD-3-clause",
     "(GPL-2.0-or-later OR Artistic-2.0) AND BSD-3-Clause"),
    ("GPL-3+ with GCC-exception-3.1 exception", "GPL-3.0-or-later WITH GCC-exception-3.1"),
    ("GPL-2+ with OpenSSL exception", "LicenseRef-GPL-2-or-later-with-OpenSSL-exception"),
    ("GPL-2 with OpenSSL exception", "LicenseRef-GPL-2-with-OpenSSL-exception"),
    ("Custom+", "LicenseRef-Custom-or-later"),
    ("Custom", "LicenseRef-Custom"),
    ("public-domain", "LicenseRef-public-domain"),
    ("BSD-3-clause-MinGW-w64", "LicenseRef-BSD-3-clause-MinGW-w64"),
]


# An expression's terms for a package's licence field, as the packages and
# their checks both read them.
TERMS = [
    ("MIT", ["MIT"]),
    ("MIT AND ISC", ["MIT", "ISC"]),
    ("MIT AND (GPL-2.0-or-later OR BSD-3-Clause)", ["MIT", "(GPL-2.0-or-later OR BSD-3-Clause)"]),
    ("GPL-2.0-or-later OR BSD-3-Clause", ["(GPL-2.0-or-later OR BSD-3-Clause)"]),
    ("GPL-3.0-or-later WITH GCC-exception-3.1 AND LicenseRef-public-domain",
     ["GPL-3.0-or-later WITH GCC-exception-3.1", "LicenseRef-public-domain"]),
]


class LicenceExpressions(unittest.TestCase):
    def test_synopses(self):
        for synopsis, expression in CASES:
            with self.subTest(synopsis=synopsis):
                self.assertEqual(third_party["spdx_expression"](synopsis), expression)

    def test_names_spdx_has_not_stay_apart(self):
        self.assertEqual(third_party["spdx_id"]("X"), "LicenseRef-X")
        self.assertEqual(third_party["spdx_id"]("X+"), "LicenseRef-X-or-later")

    def test_terms(self):
        for expression, terms in TERMS:
            with self.subTest(expression=expression):
                self.assertEqual(third_party["licence_terms"](expression), terms)


if __name__ == "__main__":
    unittest.main(verbosity=2)
