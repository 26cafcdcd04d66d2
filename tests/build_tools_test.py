#!/usr/bin/env python3
"""The test run's own tools: the QML compiler cache and the include check."""
import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
QMLCACHE = os.path.join(ROOT, 'scripts', 'qmlcache')
CHECK = os.path.join(ROOT, 'scripts', 'check-includes')
POPUP_CHECK = os.path.join(ROOT, 'scripts', 'check-popup-window')
CXX = os.environ.get('KELTO_TEST_CXX', 'c++')

# Stands in for the QML compiler: writes its input file to -o and counts its runs.
FAKE_COMPILER = textwrap.dedent('''\
    #!/usr/bin/env python3
    import os, sys
    args = sys.argv[1:]
    with open(os.environ['FAKE_RUNS'], 'a') as f:
        f.write('run\\n')
    if os.environ.get('FAKE_FAIL'):
        sys.exit(3)
    text = open(args[-1]).read()
    if os.environ.get('FAKE_NAME_BUILD'):
        text += os.path.dirname(args[args.index('-o') + 1])
    open(args[args.index('-o') + 1], 'w').write(text)
    ''')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


def read(path):
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return f.read()


class QmlCacheTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.cache = os.path.join(self.tmp.name, 'cache')
        self.runs = os.path.join(self.tmp.name, 'runs')
        self.tool = os.path.join(self.tmp.name, 'qmlcachegen')
        write(self.tool, FAKE_COMPILER)
        os.chmod(self.tool, 0o755)

    def checkout(self, name, neighbour='Item {}', data='zip'):
        """A source folder with two QML files and a data file, and its build folder."""
        source = os.path.join(self.tmp.name, name)
        build = os.path.join(source, 'build')
        write(os.path.join(source, 'A.qml'), 'Rectangle {}')
        write(os.path.join(source, 'B.qml'), neighbour)
        write(os.path.join(source, 'db.zip'), data)
        write(os.path.join(build, 'qml', 'qmldir'), 'module M\ntypeinfo m.qmltypes\n')
        write(os.path.join(build, 'qml', 'm.qmltypes'), 'Module {}')
        files = ''.join(f'<file alias="{n}">{os.path.join(source, n)}</file>'
                        for n in ('A.qml', 'B.qml', 'db.zip'))
        write(os.path.join(build, 'res.qrc'), f'<RCC><qresource>{files}</qresource></RCC>')
        return source, build

    def compile(self, source, build, **env):
        out = os.path.join(build, 'A_qml.cpp')
        done = subprocess.run(
            [sys.executable, QMLCACHE, self.tool, source, build, '--bare', '--resource-path',
             '/M/A.qml', '-i', os.path.join(build, 'qml', 'qmldir'), '--resource',
             os.path.join(build, 'res.qrc'), '-o', out, os.path.join(source, 'A.qml')],
            env=dict(os.environ, KELTO_QMLCACHE_DIR=self.cache, FAKE_RUNS=self.runs, **env))
        return done.returncode, read(out)

    def compiler_runs(self):
        return (read(self.runs) or '').count('run')

    def test_another_checkout_takes_the_kept_output(self):
        self.assertEqual(self.compile(*self.checkout('one')), (0, 'Rectangle {}'))
        self.assertEqual(self.compile(*self.checkout('another-folder')), (0, 'Rectangle {}'))
        self.assertEqual(self.compiler_runs(), 1)

    def test_what_changes_the_output_compiles_again(self):
        cases = [
            ('a neighbouring component', dict(neighbour='Item { property int n }'), 2),
            ('a data file of the resources', dict(data='other zip'), 1),
        ]
        for name, change, runs in cases:
            with self.subTest(name):
                self.cache = os.path.join(self.tmp.name, name, 'cache')
                self.runs = os.path.join(self.tmp.name, name, 'runs')
                self.compile(*self.checkout('one'))
                self.assertEqual(self.compile(*self.checkout('two', **change))[0], 0)
                self.assertEqual(self.compiler_runs(), runs)

    def test_output_naming_the_checkout_is_not_kept(self):
        source, build = self.checkout('one')
        self.assertEqual(self.compile(source, build, FAKE_NAME_BUILD='1'),
                         (0, 'Rectangle {}' + build))
        self.compile(*self.checkout('two'))
        self.assertEqual(self.compiler_runs(), 2)

    def test_a_failed_compile_fails_and_is_not_kept(self):
        self.assertEqual(self.compile(*self.checkout('one'), FAKE_FAIL='1')[0], 3)
        self.assertEqual(self.compile(*self.checkout('two')), (0, 'Rectangle {}'))
        self.assertEqual(self.compiler_runs(), 2)


class CheckIncludesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.src = os.path.join(self.tmp.name, 'src')
        self.build = os.path.join(self.tmp.name, 'build')
        write(os.path.join(self.src, 'shared.h'), '#pragma once\nstruct Shared {};\n')
        write(os.path.join(self.src, 'a.cpp'), '#include "shared.h"\nShared a;\n')
        write(os.path.join(self.src, 'a_test.cpp'), '#include "shared.h"\nShared at;\n')
        # b.cpp and b_test.cpp use Shared without including shared.h: only their batch gives
        # them the type.
        write(os.path.join(self.src, 'b.cpp'), 'Shared b;\n')
        write(os.path.join(self.src, 'b_test.cpp'), 'Shared bt;\n')
        entries = []
        for target, names in (('kelto_x', ('a.cpp', 'b.cpp')),
                              ('kelto_x_test', ('a_test.cpp', 'b_test.cpp'))):
            unity = os.path.join(self.build, 'CMakeFiles', f'{target}.dir', 'Unity',
                                 'unity_0_cxx.cxx')
            write(unity, ''.join(f'#include "{os.path.join(self.src, n)}"\n' for n in names))
            entries.append({'directory': self.build, 'file': unity,
                            'command': f'{CXX} -std=c++20 -o CMakeFiles/{target}.dir/Unity/'
                                       f'unity_0_cxx.cxx.o -c {unity}'})
        write(os.path.join(self.build, 'compile_commands.json'), json.dumps(entries))

    def check(self, *flags):
        return subprocess.run([sys.executable, CHECK, *flags, self.build], capture_output=True,
                              text=True, env=dict(os.environ, CCACHE_DISABLE='1'))

    def failed(self, name):
        return f'{os.path.relpath(os.path.join(self.src, name), ROOT)} does not compile on its own'

    def test_sources_leaning_on_their_batch_fail(self):
        for flags, failing, passing, summary in (
                ((), ('b.cpp', 'b_test.cpp'), (), '0 of 2 batched sources'),
                (('--tests-only',), ('b_test.cpp',), ('b.cpp',), '0 of 1 batched sources')):
            with self.subTest(flags=flags):
                done = self.check(*flags)
                self.assertEqual(done.returncode, 1)
                for name in failing:
                    self.assertIn(self.failed(name), done.stdout)
                for name in passing:
                    self.assertNotIn(self.failed(name), done.stdout)
                self.assertIn(summary, done.stdout)

    def test_sources_with_their_own_includes_pass(self):
        for name in ('b.cpp', 'b_test.cpp'):
            write(os.path.join(self.src, name), '#include "shared.h"\nShared b_;\n')
        done = self.check()
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn('2 of 2 batched sources compile on their own', done.stdout)


class PopupWindowCheckTest(unittest.TestCase):
    """A popup has no attached Window; the build check fails where one reads it."""

    CASES = [
        # (files, the lines that fail)
        ({'Probe.qml': 'import QtQuick.Controls\nDrawer {\n    height: Window.window ? '
                       'Window.window.height : 600\n}\n'}, ['Probe.qml:3']),
        ({'Probe.qml': 'Dialog {\n    id: root\n    Item {\n        width: root.Window.window'
                       '.width\n    }\n}\n'}, ['Probe.qml:4']),
        ({'Sheet.qml': 'Popup {}\n', 'Probe.qml': 'Sheet {\n    width: Window.window.width\n'
                                                  '}\n'}, ['Probe.qml:2']),
        # Items inside a popup have the attached Window; comments and texts are not code.
        ({'Probe.qml': 'Menu {\n    Rectangle {\n        width: Window.window.width\n    }\n'
                       '    // Window.window\n    property string s: "Window.window"\n}\n'}, []),
        ({'Probe.qml': 'Item {\n    id: root\n    width: Window.window.width\n    Popup {\n'
                       '        width: root.Window.window.width\n    }\n}\n'}, []),
    ]

    def test_cases(self):
        for files, failing in self.CASES:
            with self.subTest(files=files), tempfile.TemporaryDirectory() as tmp:
                for name, text in files.items():
                    write(os.path.join(tmp, name), text)
                stamp = os.path.join(tmp, 'stamp')
                done = subprocess.run([sys.executable, POPUP_CHECK, tmp, '--stamp', stamp],
                                      capture_output=True, text=True)
                self.assertEqual(done.returncode, 1 if failing else 0, done.stderr)
                self.assertEqual(sorted({line.split(': ')[0].replace(tmp + '/', '')
                                         for line in done.stderr.splitlines()}), failing)
                self.assertEqual(os.path.exists(stamp), not failing)


if __name__ == '__main__':
    unittest.main()
