"""Uninstaller: what each uninstall command value leads to."""
from cases import ABSENT, Case, FAIL_FAST, Value

CASES = []
