#!/usr/bin/python3
"""The program as a screen reader sees it, over AT-SPI.

Run inside a session bus of its own under an X server (run-atspi.sh arranges both): starts the
accessibility bus, then the program with one photo, and walks the tree that pyatspi gives:
the main window is a frame named after its caption, the five pages are panels named after their
titles, every control that takes the focus has a name that says what it is (a drop-down list
has the words in its description), the spin edits read the numbers they show, labels stand for
their controls, pictures are named after what they show and decorations are not shown. Then it
changes things as a screen reader's user would (a spin edit's value, a page, a print type) and
checks that the changes were announced. Prints what it saw; exits 1 on the first difference.

With a translation, the program starts in that language's session (LANG and LANGUAGE, as a
desktop sets them) and the walk checks that the welcome page's buttons read in that language:
each as the translation (a .ts file) words it.

usage: atspi-walk.py PROGRAM [LANG TS-FILE]
"""

import os
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

import pyatspi
from gi.repository import GLib

PROGRAM = sys.argv[1]
LANGUAGE, TS = (sys.argv[2], sys.argv[3]) if len(sys.argv) > 3 else (None, None)
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def write_bmp(path, width, height):
    """A 24-bit bitmap: red left half, blue right half."""
    row = bytearray()
    for x in range(width):
        row += bytes((0, 0, 200)) if x < width // 2 else bytes((200, 0, 0))  # blue green red
    row += bytes((4 - len(row) % 4) % 4)
    pixels = bytes(row) * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def pump(seconds, until=lambda: False):
    """Lets events arrive for up to `seconds`, or until the condition holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if until():
            return True
        time.sleep(0.05)
    return until()


def walk(node, depth=0):
    """Every object under node, depth first, with its depth."""
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role, name=None):
    for node, _ in walk(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                target = relation.getTarget(i)
                if target.getRole() == pyatspi.ROLE_LABEL:
                    names.append(target.name)
    return names


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "press", "Toggle", "toggle", "click"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return True
    return False


def translations(ts):
    """The translation of each source text in a .ts file."""
    words = {}
    for message in ElementTree.parse(ts).getroot().iter("message"):
        words[message.findtext("source")] = message.findtext("translation")
    return words


def main():
    runtime = tempfile.mkdtemp(prefix="corvane-atspi.")
    os.chmod(runtime, 0o700)
    photo = os.path.join(runtime, "Summer holiday.bmp")
    write_bmp(photo, 120, 80)

    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    time.sleep(0.5)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8")
    arguments = [PROGRAM, photo]
    if LANGUAGE:
        for name in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
            env.pop(name, None)
        env.update(LANG=LANGUAGE + ".UTF-8", LANGUAGE=LANGUAGE.split("_")[0])
        arguments = [PROGRAM]
    program = subprocess.Popen(arguments, env=env)
    try:
        if LANGUAGE:
            run_translated(program, translations(TS))
        else:
            run(program)
    finally:
        program.terminate()
        program.wait(timeout=30)
        bus.terminate()
        bus.wait(timeout=30)
        os.remove(photo)
        os.rmdir(runtime)
    print("%d difference(s)" % len(failures))
    return 1 if failures else 0


def application(program):
    app = None
    for _ in range(200):
        desktop = pyatspi.Registry.getDesktop(0)
        app = next((a for a in desktop if a is not None and a.name == "Corvane"), None)
        if app is not None or program.poll() is not None:
            break
        time.sleep(0.1)
    check(app is not None, "the program is on the accessibility bus")
    return app


def run_translated(program, words):
    app = application(program)
    if app is None:
        return
    frame = find(app, pyatspi.ROLE_FRAME, words["Corvane 2.0"])
    if not check(frame is not None, "the main window is a frame named \"%s\""
                 % words["Corvane 2.0"]):
        return
    welcome = find(frame, pyatspi.ROLE_PANEL, words["Welcome to Corvane 2.0"])
    check(welcome is not None and pump(10, lambda: showing(welcome)),
          "the welcome page is shown, named \"%s\"" % words["Welcome to Corvane 2.0"])
    pump(1)
    buttons = sorted(n.name for n, _ in walk(frame)
                     if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n))
    english = ["&Next >", "Quit", "About...", "Donate..."]
    wanted = sorted(words[e].replace("&", "") for e in english)
    print("     buttons shown: %s" % buttons)
    check(all(w in buttons for w in wanted),
          "the welcome page's buttons read %s" % wanted)
    check(not any(e.replace("&", "") in buttons for e in english),
          "no button reads its English words")


def run(program):
    app = application(program)
    if app is None:
        return

    # The photo given on the command line is added on the photo page.
    frame = find(app, pyatspi.ROLE_FRAME, "Corvane 2.0")
    check(frame is not None, "the main window is a frame named \"Corvane 2.0\"")
    if frame is None:
        return
    preview_name = "Preview of Summer holiday.bmp, 120 x 80 pixels"
    pump(20, lambda: find(frame, pyatspi.ROLE_IMAGE, preview_name) is not None)

    pages = [n.name for n, _ in walk(frame) if n.getRole() == pyatspi.ROLE_PANEL
             and n.parent is not None and n.parent.getRole() == pyatspi.ROLE_FILLER]
    # (The page shown is raised above the others, so their order among the children changes.)
    check(sorted(pages) == sorted(["Welcome to Corvane 2.0", "Please open image(s)",
                                   "Duplicate a photo", "Print Type", "Print Options"]),
          "the pages are panels named after their titles: %s" % pages)
    photo_page = find(frame, pyatspi.ROLE_PANEL, "Please open image(s)")
    check(photo_page is not None and showing(photo_page), "the photo page is shown")

    # Every control that takes the focus says what it is.
    skipped = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_COLUMN_HEADER,
               pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM}
    focusable = [n for n, _ in walk(frame) if n.getState().contains(pyatspi.STATE_FOCUSABLE)
                 and n.getRole() not in skipped]
    unnamed = []
    for node in focusable:
        said = node.description if node.getRole() == pyatspi.ROLE_COMBO_BOX else node.name
        if not said.strip():
            unnamed.append("%s '%s'" % (node.getRoleName(), node.name))
    print("     %d focusable controls" % len(focusable))
    check(len(focusable) >= 30 and not unnamed,
          "every focusable control has a name (%d of %d)" % (len(focusable) - len(unnamed),
                                                             len(focusable))
          + ("; without: " + ", ".join(unnamed) if unnamed else ""))

    # The spin edits read the numbers they show, within their limits, and are labelled.
    spins = {"Number of photos (X)": (4, 1, 100), "Number of photos (Y)": (2, 1, 100),
             "Margin between photos (X)": (20, 0, 100), "Margin between photos (Y)": (20, 0, 100),
             "Width": (1, 0.1, 100), "Height": (1, 0.1, 100)}
    for name, (value, low, high) in spins.items():
        spin = find(frame, pyatspi.ROLE_SPIN_BUTTON, name)
        if not check(spin is not None, "a spin button named \"%s\"" % name):
            continue
        v = spin.queryValue()
        check((v.currentValue, v.minimumValue, v.maximumValue) == (value, low, high),
              "\"%s\" reads %s in %s..%s" % (name, v.currentValue, v.minimumValue,
                                             v.maximumValue))
        label = name if name.startswith(("Number", "Margin")) else name + " :"
        check(labelled_by(spin) == [label], "\"%s\" is labelled by \"%s\": %s"
              % (name, label, labelled_by(spin)))
    for description, label in (("Picture", "Picture :"), ("Printer name", "Printer name :")):
        box = next((n for n, _ in walk(frame) if n.getRole() == pyatspi.ROLE_COMBO_BOX
                    and n.description == description), None)
        check(box is not None and labelled_by(box) == [label],
              "the drop-down list \"%s\" is labelled by \"%s\"" % (description, label))
    for description in ("Width unit", "Height unit"):
        check(any(n.getRole() == pyatspi.ROLE_COMBO_BOX and n.description == description
                  for n, _ in walk(frame)), "a drop-down list described \"%s\"" % description)

    # Pictures: named after what they show; decorations never shown.
    images = [n.name for n, _ in walk(frame) if n.getRole() == pyatspi.ROLE_IMAGE]
    check(preview_name in images, "the photo preview is named \"%s\": %s"
          % (preview_name, images))
    check(all(images), "every picture shown as a picture has a name")
    decorations = [n for n, _ in walk(frame) if n.getRole() == pyatspi.ROLE_INVALID]
    check(len(decorations) == 3 and not any(showing(n) or n.name for n in decorations),
          "the watermark, the logo and the duplicate icon are hidden (%d)" % len(decorations))

    # Changes are announced: a spin edit's value set over AT-SPI, the print-type page reached with
    # Next, a print type chosen.
    events = []
    pyatspi.Registry.registerEventListener(
        lambda e: events.append((e.type, e.source.name if e.source else "")),
        "object:property-change:accessible-value", "object:value-changed",
        "object:property-change:accessible-name")
    pump(1)
    spin = find(frame, pyatspi.ROLE_SPIN_BUTTON, "Number of photos (X)")
    spin.queryValue().currentValue = 7
    check(pump(5, lambda: any("value" in t and n == "Number of photos (X)" for t, n in events)),
          "the new number of \"Number of photos (X)\" is announced")
    check(spin.queryValue().currentValue == 7, "\"Number of photos (X)\" now reads 7")

    next_button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Next >")
    check(next_button is not None and press(next_button), "Next is pressed")
    print_type = find(frame, pyatspi.ROLE_PANEL, "Print Type")
    check(pump(10, lambda: showing(print_type)), "the print-type page is shown")
    stretch = find(frame, pyatspi.ROLE_RADIO_BUTTON, "Full page stretching")
    del events[:]
    check(press(stretch), "\"Full page stretching\" is chosen")
    hint = "Will print the photo stretched over all the page."
    check(pump(10, lambda: any(n == "Illustration of Full page stretching" for _, n in events)),
          "the print-type illustration's new name is announced")
    check(pump(10, lambda: any(n.startswith(hint) for _, n in events)),
          "the print type's new description text is announced")


if __name__ == "__main__":
    sys.exit(main())
