#!/usr/bin/python3
"""Walks the program as a screen reader hears it.

The program users run is started on a display of its own, with a session bus and the
accessibility bus, and worked by keys through the X server. In every window the driver presses
Tab until the focus comes back to where it started, reading the focused control from the
accessibility bus each time: that is the window's Tab chain as a screen reader meets it. It
fails on a control of the chain without a name and on a chain whose order differs from the
window's designed keyboard order, kept below as the names a screen reader speaks.

    screen_reader_walk.py PROGRAM

sets up the throwaway home, the display and the buses and runs itself inside them. It reads
the tree with /usr/bin/python3, whose pyatspi the system provides.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# How long a window, a focus change or the program's end may take on a loaded machine. The
# driver waits for the event itself; the ceiling only ends a run that went wrong.
CEILING_S = 90
# More Tab presses than any window has controls: a chain that has not come back by then does
# not cycle.
MAX_CHAIN = 60
# The day the program takes for today: inside the registration campaign.
DEMO_DATE = "15.02.2012"


class WalkError(Exception):
    """The walk could not go on: a window or a focus change never came."""


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--inside":
        return walk_program(sys.argv[2])
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    return run_outside(sys.argv[1])


# ---- the surroundings --------------------------------------------------------------------


def run_outside(program):
    """Runs the walk on its own X server and session bus, in a throwaway home."""
    for tool in ("xvfb-run", "dbus-run-session", "xdotool"):
        if not shutil.which(tool):
            print(f"screen reader walk: {tool} is missing", file=sys.stderr)
            return 1
    with tempfile.TemporaryDirectory(prefix="ormis-a11y-") as home:
        env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                     "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        env["HOME"] = home
        for name, sub in (("XDG_CONFIG_HOME", ".config"), ("XDG_CACHE_HOME", ".cache"),
                          ("XDG_DATA_HOME", ".local/share"), ("XDG_RUNTIME_DIR", "run")):
            path = os.path.join(home, sub)
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[name] = path
        # Whatever the program would hand to a file viewer or a browser is only noted.
        viewers = os.path.join(home, "viewers")
        os.makedirs(viewers)
        for name in ("xdg-open", "gio", "kde-open", "gnome-open"):
            stub = os.path.join(viewers, name)
            with open(stub, "w", encoding="utf-8") as f:
                f.write('#!/bin/sh\necho "$0 $*" >> "$HOME/opened.txt"\n')
            os.chmod(stub, 0o755)
        env["PATH"] = viewers + os.pathsep + env.get("PATH", "")
        env["BROWSER"] = os.path.join(viewers, "xdg-open")
        # No printer server: the printers are the same on every machine (none), so the
        # program's question about them comes up every time.
        env["CUPS_SERVER"] = os.path.join(home, "no-printers.sock")
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "dbus-run-session", "--",
                   "/usr/bin/python3", os.path.abspath(__file__), "--inside",
                   os.path.abspath(program)]
        return subprocess.call(command, env=env, cwd=home)


# ---- the accessibility bus ---------------------------------------------------------------


class Bus:
    """What the accessibility bus tells of the program: its windows and where the focus is."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib

        self.atspi = pyatspi
        self.glib = GLib
        self.program_pid = None  # the program's process on the bus
        self.context = GLib.MainContext.default()
        GLib.timeout_add(50, lambda: True)  # the loop wakes up to look at the clock
        # A cell of a list, table or tree and an item of a drop-down list: not a control of
        # the Tab chain but a part of the view that holds it, though they say they take the
        # focus.
        self.item_roles = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TREE_ITEM,
                          pyatspi.ROLE_TABLE_ROW}
        self.focused = None
        self.focus_events = 0
        # Registered before the program starts: the program sends focus changes only while
        # someone listens for them.
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused")

    def _on_focus(self, event):
        if event.detail1:
            self.focused = event.source
            self.focus_events += 1

    def wait(self, done, what):
        """Runs the bus until done() holds; WalkError when it does not within the ceiling.
        An object that went away while done() read it counts as not done yet."""
        deadline = time.monotonic() + CEILING_S
        while not self._holds(done):
            if time.monotonic() > deadline:
                raise WalkError(f"{what}: not within {CEILING_S} s")
            self.context.iteration(True)

    def _holds(self, done):
        try:
            return done()
        except self.glib.Error:
            return False

    def windows(self):
        """The program's windows, as the desktop lists them."""
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.program_pid:
                yield from (app.getChildAtIndex(j) for j in range(app.childCount))

    def control(self, accessible):
        """The control a focused object belongs to: a view for its cells and items."""
        while accessible is not None and accessible.getRole() in self.item_roles:
            accessible = accessible.parent
        return accessible

    def drop_down_of(self, accessible):
        """The drop-down list box whose open list holds the object, or None."""
        parent = accessible.parent
        while parent is not None and parent.getRole() != self.atspi.ROLE_APPLICATION:
            if parent.getRole() == self.atspi.ROLE_COMBO_BOX:
                return parent
            parent = parent.parent
        return None

    def focused_control(self):
        return self.control(self.focused) if self.focused is not None else None

    def shows_focus(self, accessible):
        states = accessible.getState()
        return states.contains(self.atspi.STATE_FOCUSED)

    def focus_candidates(self, window):
        """The controls of the window that say they take the focus and can be reached: shown
        and enabled. Views are not entered: their cells and items are parts of them."""
        pyatspi = self.atspi
        found = []
        stack = [window]
        while stack:
            node = stack.pop()
            states = node.getState()
            if not states.contains(pyatspi.STATE_SHOWING):
                continue
            role = node.getRole()
            if node is not window and states.contains(pyatspi.STATE_FOCUSABLE) and \
                    states.contains(pyatspi.STATE_SENSITIVE) and role not in self.item_roles:
                found.append(node)
                continue
            if role in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE,
                        pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_COMBO_BOX):
                continue
            stack.extend(reversed([node.getChildAtIndex(i) for i in range(node.childCount)]))
        return found


def same(a, b):
    if a is None or b is None:
        return a is b
    return a.path == b.path and a.app == b.app if hasattr(a, "path") else a == b


def spoken(accessible):
    return accessible.name or ""


def description(accessible):
    return accessible.description or ""


def unnamed(name):
    """No name a screen reader can speak: none, or one padded with spaces."""
    return not name or name != name.strip()


# ---- keys ------------------------------------------------------------------------------------


def keys(*names):
    """Presses the keys through the X server, as a keyboard sends them."""
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def give_keyboard(pid, title):
    """Gives the keyboard to the program's shown window of that title."""
    subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                    "^" + re.escape(title) + "$", "windowfocus"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


# ---- walking a window ------------------------------------------------------------------------


class Walker:
    """Walks the Tab chains of the program's windows and keeps what it met."""

    def __init__(self, bus):
        self.bus = bus
        self.failures = []

    def window_named(self, title):
        """Waits until a window of that title holds the focus; returns the window. There is
        no window manager on the test's display: a window that shows without the keyboard is
        given it, as a window manager gives it to a window that opens."""
        found = []
        asked = [0.0]

        def focus_in_window():
            for window in self.bus.windows():
                if window.name != title:
                    continue
                if self.focused_in(window) is not None:
                    found.append(window)
                    return True
                if time.monotonic() - asked[0] > 2:
                    asked[0] = time.monotonic()
                    give_keyboard(self.bus.program_pid, title)
            return False

        self.bus.wait(focus_in_window, f"the focus in the window \"{title}\"")
        return found[0]

    def focused_in(self, window):
        """The control of the window that has the focus, read from the tree."""
        for control in self.bus.focus_candidates(window):
            if self.bus.shows_focus(control):
                return control
        return None

    def tab(self, current):
        """Presses Tab and waits until another control has the focus. Returns the control and
        what a screen reader speaks on arriving there: the control itself, or the list of a
        drop-down list that opened as the focus came (which is then closed with Escape, so
        that the next Tab leaves the drop-down list)."""
        before = self.bus.focus_events
        keys("Tab")

        def moved():
            if self.bus.focus_events == before:
                return False
            control = self.bus.focused_control()
            return control is not None and not same(control, current) and \
                self.bus.shows_focus(control)

        self.bus.wait(moved, f"Tab from \"{spoken(current)}\" to another control")
        control = self.bus.focused_control()
        box = self.bus.drop_down_of(control)
        if box is None:
            return control, control
        name = spoken(box)  # before Escape: the name the box has as the list opens
        keys("Escape")
        self.bus.wait(lambda: self.bus.shows_focus(box),
                      f"the drop-down list \"{name}\" closed by Escape")
        return box, control

    def chain(self, window):
        """The window's Tab chain from the control that has the focus, by pressing Tab until
        the focus comes back to it: (control, its name, what is heard on arrival) each."""
        first = self.focused_in(window)
        if first is None:
            raise WalkError(f"no control of \"{window.name}\" has the focus")
        chain = [(first, spoken(first), first)]
        if len(self.bus.focus_candidates(window)) == 1:
            return chain  # Tab stays where it is: nothing to wait for
        current = first
        for _ in range(MAX_CHAIN):
            current, heard = self.tab(current)
            if same(current, first):
                return chain
            chain.append((current, spoken(current), heard))
        raise WalkError(f"the Tab chain of \"{window.name}\" does not come back to "
                        f"\"{spoken(first)}\" within {MAX_CHAIN} controls")

    def walk(self, label, title, expected):
        """Checks the Tab chain of the window of that title against the designed keyboard
        order (the names a screen reader speaks, from the control focused on arrival)."""
        window = self.window_named(title)
        chain = self.chain(window)
        nameless = []
        for control, name, heard in chain:
            if unnamed(name):
                nameless.append(f"{control.getRoleName()} \"{name}\"")
            elif not same(heard, control) and unnamed(spoken(heard)):
                nameless.append(f"the open list ({heard.getRoleName()} \"{spoken(heard)}\") "
                                f"of \"{name}\"")
        print(f"{label}: {len(chain)} controls in the Tab chain, {len(nameless)} unnamed",
              flush=True)
        if nameless:
            self.failures.append(f"{label}: unnamed in the Tab chain: {', '.join(nameless)}")
        names = [name for _, name, _ in chain]
        if names != expected:
            self.failures.append(f"{label}: the Tab order differs from the designed keyboard "
                                 f"order\n    met:      {names}\n    designed: {expected}")
        return window

    def wait_focus_on(self, name):
        """Waits until the focus is on an object of that name: a menu's item, which is no
        control of a Tab chain."""
        self.bus.wait(lambda: self.bus.focused is not None and spoken(self.bus.focused) == name,
                      f"the focus on \"{name}\"")

    def wait_step(self, caption):
        """Waits until the main window's step list marks the step of that caption current."""
        pyatspi = self.bus.atspi

        def current():
            stack = [window for window in self.bus.windows() if window.name == MAIN]
            while stack:
                node = stack.pop()
                if node.getRole() == pyatspi.ROLE_TABLE:
                    table = node.queryTable()
                    rows = table.getSelectedRows()
                    return len(rows) == 1 and table.getAccessibleAt(rows[0], 1).name == caption
                stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
            return False

        self.bus.wait(current, f"the step \"{caption}\"")

    def tab_to(self, window, wanted, what):
        """Presses Tab until a control that wanted(control) accepts has the focus."""
        current = self.focused_in(window)
        for _ in range(MAX_CHAIN):
            if current is not None and wanted(current):
                return current
            current, _ = self.tab(current)
        raise WalkError(f"Tab never reaches {what} in \"{window.name}\"")

    def tab_to_name(self, window, name):
        return self.tab_to(window, lambda c: spoken(c) == name, f"\"{name}\"")


# ---- the program -----------------------------------------------------------------------------


def walk_program(program):
    bus = Bus()
    env = dict(os.environ)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env["QT_QPA_PLATFORM"] = "xcb"
    log = open(os.path.join(os.environ["HOME"], "program.log"), "w", encoding="utf-8")
    process = subprocess.Popen([program, "--date", DEMO_DATE], env=env, stdout=log,
                               stderr=subprocess.STDOUT)
    bus.program_pid = process.pid
    walker = Walker(bus)
    try:
        route(walker)
        bus.wait(lambda: process.poll() is not None, "the program's end after \"ФІНІШ\"")
    except (WalkError, subprocess.CalledProcessError) as error:
        walker.failures.append(f"the walk stopped: {error}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        log.close()
    if walker.failures:
        print("\n".join(["screen reader walk FAILED:"] + walker.failures), file=sys.stderr)
        with open(os.path.join(os.environ["HOME"], "program.log"), encoding="utf-8") as f:
            sys.stderr.write(f.read())
        return 1
    print("screen reader walk: every window named and in its keyboard order")
    return 0


# The windows, by the names a screen reader gives them.
MAIN = "ОРМІС 2012 - Реєстрація"
QUESTION = "Підтвердження"
ERROR = "Помилка"
PREVIEW = "Попередній перегляд"
INSTITUTION_PICKER = "Визначення навчального закладу"
TERRITORY_PICKER = "Визначення розташування"
ABOUT = "Про програму"

# Names a screen reader speaks for the controls, where they are long.
REGION = "Укажіть назву регіону, у якому Ви проживаєте:"
BIRTH_DAY = "Зазначте дату Вашого народження (у форматі дд.мм.рррр):"
DOC_TYPE = "Укажіть тип документа, на підставі якого будете реєструватися:"
PHONES = "Уведіть номер контактного телефону:"
# The category list opens as Tab reaches it without a value and takes this one.
SCHOOL_LEAVER = "Випускник загальноосвітнього навчального закладу 2012 року"
PLACE_TREE = "Оберіть місцезнаходження навчального закладу"
SCHOOL_LIST = "Оберіть навчальний заклад"
TERRITORY_TREE = "Укажіть назву міста, району міста, району, села, селища"
CONCLUSION_QUESTION = "Чи потребуєте Ви відповідно до висновку закладу охорони здоров’я"
SUBJECTS = ["Українська мова і література", "Історія України", "Математика",
            "Всесвітня історія", "Фізика", "Хімія", "Біологія", "Географія", "Російська мова",
            "Англійська мова", "Французька мова", "Німецька мова", "Іспанська мова"]


def route(w):
    """Every step of the wizard by keys, with both pickers, the message dialogs, the preview
    of the printed documents and the About box. The orders below are the windows' designed
    keyboard orders, written out: the order the program's own focus chain reports is the
    order Tab follows, so a comparison with it could never find a wrong one."""
    start_up(w)
    step_200(w)
    step_210(w)
    step_230(w)
    printing(w)
    last_steps(w)


def press_in(w, title, name):
    """Tabs to the control of that name in the window and presses it with the space bar."""
    w.tab_to_name(w.window_named(title), name)
    keys("space")


def start_up(w):
    # No printer is installed on the test's display: the program asks first.
    w.walk("printer question", QUESTION, [
        "На вашому робочому місці не встановлено жодного принтера!\n"
        "Продовжувати, незважаючи на це?", "Ні", "Так"])
    press_in(w, QUESTION, "Так")
    w.wait_step("СТАРТ")
    w.walk("step 100", MAIN, ["СТАРТ"])
    keys("space")
    for caption, label in (("Вітання", "step 110"), ("Перелік необхідних документів",
                                                     "step 120")):
        w.wait_step(caption)
        w.walk(label, MAIN, ["Далі", "Повернутись"])
        keys("space")


def step_200(w):
    w.wait_step("Основні реєстраційні дані")
    main = w.walk("step 200", MAIN, [REGION, BIRTH_DAY, DOC_TYPE, PHONES, SCHOOL_LEAVER,
                                     "Вибрати", "Повернутись"])
    # A telephone number that is too short brings the message dialog.
    w.tab_to_name(main, PHONES)
    type_text("123")
    keys("Return")
    w.walk("message dialog", ERROR, [
        "Неправильно введена інформація!\nТелефонний номер не може бути менше 5-ти знаків.",
        "OK"])
    press_in(w, ERROR, "OK")
    main = w.window_named(MAIN)
    w.tab_to_name(main, REGION)
    keys("Down")
    w.tab_to_name(main, BIRTH_DAY)
    type_text("17041994")
    w.tab_to_name(main, DOC_TYPE)
    keys("Down")
    w.tab_to_name(main, PHONES)
    type_text("0501234567")
    w.tab_to_name(main, "Автономна Республіка Крим")
    w.walk("step 200, filled", MAIN, ["Автономна Республіка Крим", BIRTH_DAY, "паспорт", PHONES,
                                      SCHOOL_LEAVER, "Вибрати", "Повернутись"])
    press_in(w, MAIN, "Вибрати")
    picker = w.walk("institution picker", INSTITUTION_PICKER,
                    [PLACE_TREE, SCHOOL_LIST, "Обрати", "Відмовитися"])
    w.tab_to_name(picker, PLACE_TREE)
    type_text("Залізничний р")
    w.tab_to_name(picker, SCHOOL_LIST)
    keys("Down")
    press_in(w, INSTITUTION_PICKER, "Обрати")
    press_in(w, MAIN, "Далі")


def step_210(w):
    w.wait_step("Адресна та інша інформація")
    # The answers "Так" and "Ні" of a question are one stop: the arrow keys move between them.
    w.walk("step 210", MAIN, ["Поштовий індекс", "Тип вулиці", "Так", "Так", "Повернутись",
                              "Вибрати"])
    press_in(w, MAIN, "Вибрати")
    picker = w.walk("territory picker", TERRITORY_PICKER,
                    [TERRITORY_TREE, "Відмовитися", "Автономна Республіка Крим"])
    w.tab_to_name(picker, TERRITORY_TREE)
    type_text("Залізничний р")
    press_in(w, TERRITORY_PICKER, "Обрати")
    main = w.window_named(MAIN)
    w.tab_to_name(main, "Поштовий індекс")
    type_text("95000")
    w.tab_to_name(main, "Тип вулиці")
    keys("Down")
    w.tab_to_name(main, "Назва вулиці")
    type_text("12")
    w.tab_to_name(main, "№ будинку, корпус (якщо є)")
    type_text("5")
    for first in (True, False):
        w.tab_to(main, lambda c, first=first: spoken(c) == "Так" and
                 description(c).startswith(CONCLUSION_QUESTION) == first,
                 "the \"Так\" of a question")
        keys("Down", "space")
    w.tab_to_name(main, "Вибрати")
    w.walk("step 210, filled", MAIN, [
        "Вибрати", "Поштовий індекс", "вулиця", "Назва вулиці", "№ будинку, корпус (якщо є)",
        "№ квартири", "Ні", "Ні", "Далі", "Повернутись"])
    press_in(w, MAIN, "Далі")


def step_230(w):
    w.wait_step("Вибір предметів")
    w.walk("step 230", MAIN, SUBJECTS + ["Повернутись"])
    # A subject whose test can be translated brings its language list into the chain; a
    # drop-down list with a value is heard by its value.
    press_in(w, MAIN, "Історія України")
    w.tab_to_name(w.window_named(MAIN), SUBJECTS[0])
    w.walk("step 230, a subject ticked", MAIN,
           SUBJECTS[:2] + ["<перекладу не потребую>"] + SUBJECTS[2:] + ["Далі", "Повернутись"])
    press_in(w, MAIN, "Далі")


def printing(w):
    w.wait_step("Друк реєстраційних документів")
    w.walk("step 300", MAIN, ["Друк документів", "Повернутись"])
    keys("space")
    # The toolbar's commands come first, then the page.
    w.walk("preview", PREVIEW, ["Експорт у PDF", PREVIEW])
    keys("Escape")
    w.walk("question", QUESTION, ["Заява-реєстраційна картка роздрукована?", "Ні", "Так"])
    # The instruction and the sheet follow, each confirmed as printed.
    for _ in range(2):
        press_in(w, QUESTION, "Так")
        w.window_named(PREVIEW)
        keys("Escape")
    press_in(w, QUESTION, "Так")
    press_in(w, MAIN, "Далі")


def last_steps(w):
    w.wait_step("Формування комплекту реєстраційних документів")
    w.walk("step 310", MAIN, ["Далі", "Повернутись"])
    keys("space")
    w.wait_step("ФІНІШ")
    w.walk("step 900", MAIN, ["ФІНІШ"])
    # The About box by keys: Alt opens the menu on its first item, Right goes on to the next.
    keys("alt")
    w.wait_focus_on("Інформаційні матеріали")
    keys("Right")
    w.wait_focus_on("Про програму")
    keys("Return")
    w.walk("About box", ABOUT, ["Закрити", "http://ormis.example.org",
                                "http://simferopol.rct.example.org"])
    press_in(w, ABOUT, "Закрити")
    w.walk("step 900, back from the About box", MAIN, ["ФІНІШ"])
    keys("space")


if __name__ == "__main__":
    sys.exit(main())
