#!/usr/bin/env python3
"""The source tree configured as someone else gets it: a copy without debian/ (a tarball of the
sources, a Windows machine) configures, and with a Qt that adds no -fPIC of its own every object
of the static libraries linked into the sound module is still compiled as position-independent
code. Debian's Qt 6.4 puts -fPIC in its Core target's compile options; newer Qt does not, and
the module then fails to link. The copy is configured with that option taken out of Qt's target.

    ConfigureElsewhereTest.py SOURCE_DIR MODULE_FILE_NAME   (the module is built into app/)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1))
MODULE = sys.argv.pop(1)

# Included by the project's CMakeLists.txt right after its project(): at the end of the top
# folder, once every find_package has run, Qt's Core target loses its -fPIC.
WITHOUT_QT_PIC = """
function(zentorra_test_strip_qt_pic)
    get_target_property(options Qt6::Core INTERFACE_COMPILE_OPTIONS)
    if(options)
        list(REMOVE_ITEM options -fPIC -fPIE)
        set_target_properties(Qt6::Core PROPERTIES INTERFACE_COMPILE_OPTIONS "${options}")
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zentorra_test_strip_qt_pic)
"""

LEFT_OUT = {".git", "debian"}


def copy_sources(into):
    def ignore(folder, names):
        top = os.path.samefile(folder, SOURCE)
        return [n for n in names if top and (n in LEFT_OUT or n.startswith("build") or n.startswith("obj-"))]

    shutil.copytree(SOURCE, into, ignore=ignore, symlinks=True)


def ninja_inputs(build, target):
    """The explicit and implicit inputs of one output of the build graph (a link's libraries
    are implicit), without its order-only ones."""
    out = subprocess.run(["ninja", "-C", build, "-t", "query", target], check=True,
                         capture_output=True, text=True).stdout
    inputs, reading = [], False
    for line in out.splitlines():
        stripped = line.strip()
        if stripped.startswith("input:"):
            reading = True
        elif stripped.startswith("outputs:"):
            reading = False
        elif reading and stripped and not stripped.startswith("||"):
            inputs.append(stripped.removeprefix("| "))
    return inputs


class ConfigureElsewhere(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="zentorra-configure-")
        cls.source = os.path.join(cls.work, "source")
        cls.build = os.path.join(cls.work, "build")
        copy_sources(cls.source)
        hook = os.path.join(cls.work, "without-qt-pic.cmake")
        with open(hook, "w", encoding="utf-8") as f:
            f.write(WITHOUT_QT_PIC)
        cls.configure = subprocess.run(
            ["cmake", "-S", cls.source, "-B", cls.build, "-G", "Ninja",
             "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DZENTORRA_TESTS=OFF",
             "-DCMAKE_PROJECT_Zentorra_INCLUDE=" + hook],
            capture_output=True, text=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_a_tree_without_debian_folder_configures(self):
        self.assertFalse(os.path.exists(os.path.join(self.source, "debian")))
        self.assertEqual(self.configure.returncode, 0, self.configure.stderr[-3000:])

    def test_static_libraries_of_the_sound_module_are_position_independent(self):
        self.assertEqual(self.configure.returncode, 0, self.configure.stderr[-3000:])
        with open(os.path.join(self.build, "compile_commands.json"), encoding="utf-8") as f:
            entries = json.load(f)
        commands = {}
        for entry in entries:
            words = entry["command"].split()
            output = words[words.index("-o") + 1]
            commands[os.path.normpath(os.path.join(entry["directory"], output))] = words
        inputs = ninja_inputs(self.build, os.path.join("app", MODULE))
        libraries = [i for i in inputs if i.endswith(".a")]
        self.assertTrue(libraries, "the module links no static library: " + " ".join(inputs))
        objects = [o for library in libraries for o in ninja_inputs(self.build, library)
                   if o.endswith(".o")]
        objects += [i for i in inputs if i.endswith(".o")]
        self.assertTrue(objects)
        for obj in objects:
            with self.subTest(object=obj):
                command = commands.get(os.path.normpath(os.path.join(self.build, obj)))
                self.assertIsNotNone(command, obj + " has no compile command")
                self.assertIn("-fPIC", command)


if __name__ == "__main__":
    unittest.main()
