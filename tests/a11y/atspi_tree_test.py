#!/usr/bin/python3
"""The window as a screen reader reads it.

The real program runs on a virtual X display (Xvfb) with a session bus of its
own (dbus-run-session) and the accessibility bus it activates (at-spi2-core);
this script reads the program's accessible tree through AT-SPI, as Orca does:

- every object in the tree has a name, in Italian, and the 37 controls and
  the later ones have the names a student hears for them;
- driven through AT-SPI alone (text written into the fields, the buttons
  pressed), the verdict is heard in the verdict's name and the plot area's
  description names the range and each curve, its colour and its formula;
- the legend's rows are named after their curves once drawn.

    atspi_tree_test.py TRACCIAX

Needs Debian's python3-pyatspi (so /usr/bin/python3, not another python),
xvfb, dbus-daemon and at-spi2-core; bash build.sh test installs them. The
user's own settings are never read or written: the run has a home of its
own.
"""

import ctypes
import importlib.util
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Under the session bus this script starts for itself.
INNER = "TRACCIAX_ATSPI_SESSION"

# The program waits for nothing from us, but under the sanitizers it starts
# and answers several times slower: every wait polls, up to this long.
WAIT_SECONDS = 60
POLL_SECONDS = 0.1

# What a screen reader must hear for the 37 controls (role, name): the
# fields and buttons, the plot area and the notes.
THE_37 = [
    ("text", "Formula f(x)"),
    ("text", "Verdetto sulla formula"),
    ("text", "Asse X massimo"),
    ("text", "Asse X minimo"),
    ("text", "Asse Y"),
    ("text", "Spostamento Y"),
    ("push button", "Inserisci F(x)"),
    ("push button", "Inserisci X, Y"),
    ("push button", "Disegna"),
    ("push button", "Cancella funzioni"),
    ("push button", "Esci"),
    ("push button", "Disegna assi"),
    ("filler", "Piano cartesiano"),
    ("label", "Programma di sviluppo di funzioni ad una variabile y = f(x)"),
    ("label", "con la possibilità di sovrapporre più tracciati"),
    ("label", "scrivendo in sequenza più funzioni ma mantenendo fisse le coordinate"),
    ("label", "Oltre alle comuni espressioni algebriche,"),
    ("label", "Scrivi la F(x):"),
    ("label", "sono implementate le seguenti funzioni:"),
    ("label", "sin(x); cos(x); tan(x); sinh(x); cosh(x); tanh(x);"),
    ("label", "ln(x); log(x); log2(x); exp(x); sqr(x); sqrt(x); (x)^(x);"),
    ("label", "arcsin(x); arccos(x); arctan(x);"),
    ("label", "arcsinh(x); arccosh(x); arctanh(x);"),
    ("label", "e combinazioni di esse,"),
    ("label", "nonché la forma (x)^(x) che racchiude"),
    ("label", "tutti gli esponenziali"),
    ("label", "Valori di X:"),
    ("label", "Asse X max:"),
    ("label", "Asse X min:"),
    ("label", "Asse Y:"),
    ("label", "Spostamento Y:"),
    ("label", "Porre molta attenzione alla scrittura della funzione!"),
    ("label", "La somma algebrica delle parentesi aperte e chiuse deve essere zero"),
    ("label", "I decimali nella funzione sono rappresentati dal punto"),
    ("label", "I decimali nelle coordinate sono rappresentati dalla virgola"),
    ("label", "Seguire le operazioni cliccando in sequenza sui tasti dall'alto verso il basso"),
    ("label", "Tracciax, software libero"),
]

# The controls added beside them: the readout, the formula's help, the
# legend with the view's switches, the study's panel.
LATER = [
    ("label", "Lettura del punto"),
    ("label", "Errore nella formula"),
    ("label", "Formula modificata"),
    ("label", "Avviso sul testo troncato"),
    ("filler", "Aiuto per la formula"),
    ("label", "Suggerimento"),
    ("label", "Forse intendevi"),
    ("push button", "Usa"),
    ("tree", "Legenda delle curve"),
    ("check box", "Curve a colori"),
    ("check box", "Assi nell'origine"),
    ("check box", "Curva interrotta dove non è calcolata"),
    ("page tab", "Curve"),
    ("page tab", "Studio"),
    ("list", "Studio di f(x)"),
    ("label", "Derivata prima"),
    ("push button", "Disegna f primo"),
    ("label", "Derivata seconda"),
    ("push button", "Disegna f secondo"),
    ("push button", "Copia studio"),
    ("check box", "Includi i segni dello studio"),
    ("progress bar", "Avanzamento dello studio"),
    ("push button", "Annulla lo studio"),
]

# Words of Qt's or of English that would give a name away as nobody's
# choice for this window.
ENGLISH = re.compile(
    r"\b(the|and|of|scroll|page|tab|button|label|widget|viewport|line|"
    r"up|down|left|right|qt_\w*)\b", re.IGNORECASE)


class Failure(Exception):
    pass


class ProgramEnded(Failure):
    """No wait can end well."""


def die_with_parent():
    """Run in a child before it starts: it is ended when this script ends,
    however this script ends (a timeout's SIGKILL included)."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def stop(process, name):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        print(f"{name} did not end on SIGTERM; killed", file=sys.stderr)
        process.kill()
        process.wait()


def start_display():
    """Xvfb on the first free display, which it names itself."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
         "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        preexec_fn=die_with_parent)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + WAIT_SECONDS
    while not number.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([read_end], [], [], left)[0]:
            stop(xvfb, "Xvfb")
            raise Failure(f"Xvfb named no display within {WAIT_SECONDS} s")
        chunk = os.read(read_end, 16)
        if not chunk:
            raise Failure(f"Xvfb ended (status {xvfb.wait()}) before naming a display")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


# The program under test, once started: no wait outlives it.
program_process = None


def wait_for(what, probe, seconds=WAIT_SECONDS):
    """Polls `probe` until it returns something true, and returns that; a
    probe whose object is not there yet may raise, and is asked again."""
    deadline = time.monotonic() + seconds
    last = None
    while True:
        if program_process is not None and program_process.poll() is not None:
            raise ProgramEnded(f"the program ended with status {program_process.returncode} "
                               f"while waiting for {what}")
        try:
            result = probe()
            if result:
                return result
            last = None
        except ProgramEnded:
            raise
        except Exception as error:  # the tree changing under the walk
            last = error
        if time.monotonic() > deadline:
            detail = f" (last: {last!r})" if last else ""
            raise Failure(f"waited {seconds} s for {what}{detail}")
        time.sleep(POLL_SECONDS)


class Tree:
    """The program's accessible tree, read afresh at every call: a cached
    name would hide a change the program made."""

    def __init__(self, pyatspi, Atspi, application):
        self.pyatspi = pyatspi
        self.Atspi = Atspi
        self.application = application

    def fresh(self, node):
        self.Atspi.Accessible.clear_cache(node)
        return node

    def walk(self, node=None, path=()):
        """(node, path of names to it) for every object under `node`."""
        node = self.fresh(node or self.application)
        path = path + (f"{node.getRoleName()} {node.name!r}",)
        yield node, path
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield from self.walk(child, path)

    def find(self, role, name):
        for node, _ in self.walk():
            if node.getRoleName() == role and node.name == name:
                return node
        raise Failure(f"no {role} named {name!r} in the tree")

    def dump(self):
        return "\n".join("  " * (len(path) - 1) + path[-1] for _, path in self.walk())

    def write(self, field_name, text):
        field = self.find("text", field_name)
        field.queryEditableText().setTextContents(text)
        wait_for(f"{field_name!r} to hold {text!r}",
                 lambda: self.fresh(field).queryText().getText(0, -1) == text)

    def act(self, role, name, action_name):
        """Does the object's action `action_name` ("Press", "Toggle"), as a
        screen reader's user does."""
        action = self.find(role, name).queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if action_name not in names:
            raise Failure(f"{role} {name!r} offers no {action_name} action, only {names}")
        action.doAction(names.index(action_name))

    def press(self, button_name):
        self.act("push button", button_name, "Press")

    def has_state(self, role, name, state):
        return self.fresh(self.find(role, name)).getState().contains(state)

    def description(self, role, name):
        return self.fresh(self.find(role, name)).description


def check_names(tree, expected):
    """Every object has a name, not an English default; every expected
    (role, name) is there."""
    problems = []
    seen = set()
    for node, path in tree.walk():
        name = node.name
        role = node.getRoleName()
        seen.add((role, name))
        if not name.strip():
            problems.append("no name: " + " > ".join(path))
        elif ENGLISH.search(name):
            problems.append("an English name: " + " > ".join(path))
    for role, name in expected:
        if (role, name) not in seen:
            problems.append(f"missing: {role} {name!r}")
    if problems:
        raise Failure("names a screen reader would read:\n  " + "\n  ".join(problems)
                      + "\nthe tree:\n" + tree.dump())


def find_application(pyatspi, Atspi, pid):
    """The program's application object, once its window and the 37
    controls are in the tree."""
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            application = desktop.getChildAtIndex(i)
            if application is None or application.get_process_id() != pid:
                continue
            Atspi.Accessible.clear_cache(application)
            tree = Tree(pyatspi, Atspi, application)
            commands = [node for node, _ in tree.walk() if node.name == "Comandi"]
            if commands and commands[0].childCount == 37:
                return tree
        return None
    return wait_for("the program in the AT-SPI registry with its 37 controls", probe)


def draw(tree, formula, verdict):
    """Types the formula, judges it and traces it, as a student would with
    a screen reader: text into the field, then the buttons pressed."""
    showing = tree.pyatspi.STATE_SHOWING
    tree.write("Formula f(x)", formula)
    # The note that the field holds a text not yet judged comes and goes:
    # "Disegna" traces the formula judged last, so it waits for the verdict.
    wait_for("the note that the formula is not yet judged",
             lambda: tree.has_state("label", "Formula modificata", showing))
    tree.press("Inserisci F(x)")
    wait_for(f"the verdict {verdict!r} on {formula!r}",
             lambda: tree.find("text", "Verdetto sulla formula: " + verdict)
             and not tree.has_state("label", "Formula modificata", showing))
    tree.press("Disegna")


def drive(tree):
    check_names(tree, THE_37 + LATER)
    if tree.description("filler", "Piano cartesiano") != "Piano cartesiano non ancora disegnato.":
        raise Failure("before any command the plot area says "
                      + repr(tree.description("filler", "Piano cartesiano")))

    for field, text in [("Asse X massimo", "3"), ("Asse X minimo", "-3"), ("Asse Y", "2")]:
        tree.write(field, text)
    tree.press("Inserisci X, Y")
    plane = "x da -3 a 3, y da -2 a 2."
    wait_for("the plane's range in the plot area's description",
             lambda: tree.description("filler", "Piano cartesiano") == plane + " Nessuna curva.")

    # Three curves: the second after "Curve a colori" is ticked, the third
    # a formula the check rejects (traced all the same, and told so).
    curves = [("sin(x)", "F(x) esatta", "Curva 1, nero: sin(x)."),
              ("x/2", "F(x) esatta", "Curva 2, blu: x/2."),
              ("sin(x", "F(x) errata", "Curva 3, vermiglio: sin(x (errata).")]
    said = plane
    for number, (formula, verdict, told) in enumerate(curves):
        if number == 1:
            tree.act("check box", "Curve a colori", "Toggle")
            wait_for("'Curve a colori' ticked", lambda: tree.has_state(
                "check box", "Curve a colori", tree.pyatspi.STATE_CHECKED))
        draw(tree, formula, verdict)
        said += " " + told
        expected = said
        try:
            wait_for(f"the plot area to name curve {number + 1}",
                     lambda: tree.description("filler", "Piano cartesiano") == expected)
        except Failure as failure:
            raise Failure(f"{failure}\n  expected: {expected!r}\n  it says:  "
                          + repr(tree.description("filler", "Piano cartesiano")))

    # The legend's rows, one per curve, and every new object named.
    rows = ["Curva 1, nero: sin(x)", "Curva 2, blu: x/2", "Curva 3, vermiglio: sin(x (errata)"]
    check_names(tree, [("table cell", row) for row in rows])


def run_session(program):
    """Under the session bus: the display, the program, the checks."""
    global program_process
    xvfb = application = None
    log_path = os.path.join(os.environ["HOME"], "tracciax.log")
    try:
        xvfb, display = start_display()
        os.environ["DISPLAY"] = display
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        with open(log_path, "wb") as log:
            application = subprocess.Popen([program], env=environment, stdout=log,
                                           stderr=subprocess.STDOUT,
                                           preexec_fn=die_with_parent)
        program_process = application

        # Imported only now: the library finds the buses from the
        # environment when it starts.
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        import pyatspi
        # Calls may wait long for a program under the sanitizers.
        Atspi.set_timeout(WAIT_SECONDS * 1000, WAIT_SECONDS * 1000)

        tree = find_application(pyatspi, Atspi, application.pid)
        drive(tree)
        if application.poll() is not None:
            raise Failure(f"the program ended with status {application.returncode}")
        print("the accessible tree reads in Italian and the plot area names each curve")
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        if application is not None and application.poll() is not None:
            print(f"the program ended with status {application.returncode}", file=sys.stderr)
        try:
            with open(log_path, "rb") as log:
                output = log.read().decode(errors="replace")[-20000:]
            if output.strip():
                print("the program's output:\n" + output, file=sys.stderr)
        except OSError:
            pass
        return 1
    finally:
        stop(application, "tracciax")
        stop(xvfb, "Xvfb")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 64
    program = os.path.abspath(sys.argv[1])
    if os.environ.get(INNER) == "1":
        die_with_parent()  # with dbus-run-session, should a timeout end it
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))  # cleans up on the way out
        return run_session(program)

    missing = [tool for tool in ("Xvfb", "dbus-run-session") if shutil.which(tool) is None]
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        missing.append("at-spi-bus-launcher")
    if importlib.util.find_spec("pyatspi") is None:
        missing.append(f"pyatspi for {sys.executable}")
    if missing:
        print("missing " + ", ".join(missing) + ": apt-get install xvfb dbus-daemon "
              "at-spi2-core python3-pyatspi (bash build.sh test installs them)",
              file=sys.stderr)
        return 1
    # A session bus of our own, which goes with the run, and with it the
    # accessibility bus it activates; and folders of the run's own for all
    # of them, so that neither the user's settings nor the sockets of
    # another run's buses are met.
    home = tempfile.mkdtemp(prefix="tracciax-atspi-")
    try:
        for variable, folder in [("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                                 ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                                 ("XDG_RUNTIME_DIR", "runtime")]:
            path = os.path.join(home, folder)
            os.makedirs(path, mode=0o700)
            os.environ[variable] = path
        os.environ[INNER] = "1"
        result = subprocess.run(["dbus-run-session", "--", sys.executable,
                                 os.path.abspath(__file__), program],
                                preexec_fn=die_with_parent)
        return result.returncode
    finally:
        # The buses' own helpers may still be removing their sockets.
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
