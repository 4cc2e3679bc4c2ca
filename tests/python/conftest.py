# The module and the wrapper as the build lays them out (PYTHONPATH, set by ctest), checked against the
# build's tessaline-cli (TESSALINE_CLI).
import os
import subprocess

import pytest

CLI = os.environ["TESSALINE_CLI"]


class Run:
    def __init__(self, completed):
        self.status = completed.returncode
        self.out = completed.stdout
        self.err = completed.stderr.decode()

    def messages(self):
        """Standard error's lines without the program's name."""
        return [line[len("tessaline-cli: "):] for line in self.err.splitlines() if line.startswith("tessaline-cli: ")]


def run_cli(args, cwd=None):
    return Run(subprocess.run([CLI] + list(args), capture_output=True, cwd=cwd, env=dict(os.environ, LC_ALL="C")))


@pytest.fixture
def cli():
    return run_cli
