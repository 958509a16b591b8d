"""What a game calls itself in its packages: the story folder's game.txt.

The compiler has read the same file for the window's caption; the packer
reads it again for what only the packages say, and checks every name that
becomes a package, file or folder name on one of the three systems, so that
a pack that would not install or unzip somewhere is refused before anything
is written.
"""
import re
from dataclasses import dataclass, field

# Names Windows keeps for its devices, whatever follows them after a dot.
_WINDOWS_DEVICES = {"con", "prn", "aux", "nul"} | {f"com{i}" for i in range(1, 10)} | {
    f"lpt{i}" for i in range(1, 10)}
_WINDOWS_FORBIDDEN = set('<>:"/\\|?*')
_LANGUAGE = re.compile(r"^[a-z]{2,3}(-[A-Za-z0-9]{1,8})*$")
_MULTI_LINE = ("description", "licence")


class IdentityError(Exception):
    """Every problem found, one line each, already in `file:line: ...` form."""

    def __init__(self, lines):
        super().__init__("\n".join(lines))
        self.lines = lines


@dataclass
class Identity:
    title: str = ""
    caption: str = ""
    package: str = ""
    summary: str = ""
    description: list = field(default_factory=list)  # one entry a row
    version: str = ""
    maintainer: str = ""
    copyright: str = ""
    licence: list = field(default_factory=list)  # the licence's name, then its terms a row each
    icon: str = ""  # relative to the story folder; empty: the game folder's icon
    id: str = ""  # the desktop's and AppStream's id of the game; empty: the package's name
    language: str = "ja"
    titles: dict = field(default_factory=dict)  # language -> title
    summaries: dict = field(default_factory=dict)

    @property
    def licence_name(self):
        return self.licence[0] if self.licence else ""

    @property
    def licence_terms(self):
        return self.licence[1:]

    @property
    def app_id(self):
        return self.id or self.package

    def paragraphs(self):
        """The description's paragraphs: its rows joined, an empty row between two."""
        found, rows = [], []
        for row in self.description + [""]:
            if row:
                rows.append(row)
            elif rows:
                found.append(" ".join(rows))
                rows = []
        return found

    def page_title(self):
        """The page's title: the game's, and its name in the page's language
        beside it where that is another."""
        own = self.titles.get(self.language, "")
        return f"{self.title} — {own}" if own and own != self.title else self.title

    def windows_version(self):
        """The four numbers of Windows' version information: the version's
        leading numbers, 0 for those it lacks."""
        numbers = [int(n) for n in re.findall(r"\d+", re.match(r"^[0-9.]*", self.version).group(0))][:4]
        numbers = [min(n, 65535) for n in numbers]
        return tuple(numbers + [0] * (4 - len(numbers)))

    def zip_stem(self, system):
        return f"{self.title}-{self.version}-{system}"


def read(path):
    """Reads game.txt at PATH; raises IdentityError naming each bad field."""
    identity = Identity()
    errors = []
    seen = {}
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        raise IdentityError([f"{path}: cannot be read as UTF-8 text: {e}"])
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        key, colon, value = line.partition(":")
        key, value = key.strip(), value.strip()
        where = f"{path}:{number}"
        if not colon:
            continue  # the compiler has said so already
        localised = re.match(r"^(title|summary)\[(.*)\]$", key)
        if localised:
            kind, language = localised.groups()
            if not _LANGUAGE.match(language):
                errors.append(f"{where}: {key}: the language must be a code such as ja, en or pt-BR")
            (identity.titles if kind == "title" else identity.summaries)[language] = value
            seen[key] = number
            continue
        if not hasattr(identity, key) or key in ("titles", "summaries"):
            continue  # the compiler has said so already
        if key in _MULTI_LINE:
            getattr(identity, key).append(value)
        elif key in seen:
            continue  # the compiler has said so already
        else:
            setattr(identity, key, value)
        seen.setdefault(key, number)
    if "caption" not in seen:
        identity.caption = identity.title
    if "description" not in seen:
        identity.description = [identity.summary]
    errors += check(identity, path, seen)
    if errors:
        raise IdentityError(errors)
    return identity


def _where(path, seen, key):
    return f"{path}:{seen[key]}" if key in seen else path


def windows_name_problem(name):
    """Why NAME cannot name a file or folder on Windows, or None."""
    if not name:
        return "is empty"
    bad = sorted({c for c in name if c in _WINDOWS_FORBIDDEN or ord(c) < 32})
    if bad:
        return "cannot hold " + " ".join(repr(c) if ord(c) < 32 else c for c in bad) + \
            " (Windows keeps them out of file and folder names)"
    if name != name.strip() or name.endswith("."):
        return "cannot start or end with a space or end with '.' (Windows drops them from names)"
    if name.split(".")[0].lower() in _WINDOWS_DEVICES:
        return f"cannot be {name.split('.')[0]} (Windows keeps the name for a device)"
    return None


def check(identity, path, seen):
    errors = []

    def need(key, what):
        if not getattr(identity, key):
            errors.append(f"{_where(path, seen, key)}: no '{key}: ...' line; the packages need {what}")
            return False
        return True

    if need("package", "the package's name") and not re.match(r"^[a-z0-9][a-z0-9+.-]+$", identity.package):
        errors.append(f"{_where(path, seen, 'package')}: package '{identity.package}' must be two or more of "
                      "a-z, 0-9, '+', '-' and '.', starting with a letter or digit (Debian's rule)")
    elif identity.package.startswith("kelm-"):
        errors.append(f"{_where(path, seen, 'package')}: package '{identity.package}' cannot start with "
                      "'kelm-': those names are Kelm's own programs, which play Kelm's demo")
    elif identity.package:
        problem = windows_name_problem(identity.package + ".exe")
        if problem:
            errors.append(f"{_where(path, seen, 'package')}: package '{identity.package}' names "
                          f"{identity.package}.exe on Windows, which {problem}")
    if need("version", "a version, such as 1.0.0") and \
            not re.match(r"^[0-9][A-Za-z0-9.+~]*$", identity.version):
        errors.append(f"{_where(path, seen, 'version')}: version '{identity.version}' must start with a digit "
                      "and hold only digits, letters, '.', '+' and '~' (Debian's rule for a version "
                      "without a revision; ':' and '-' would also break the Windows zip's name)")
    if need("title", "a title") and identity.version:
        problem = windows_name_problem(identity.title)
        if problem:
            errors.append(f"{_where(path, seen, 'title')}: title '{identity.title}' names the game's folder "
                          f"and zip, and {problem}")
        else:
            longest = identity.zip_stem("windows-x64") + ".zip"
            if len(longest.encode("utf-8")) > 255 or len(longest.encode("utf-16-le")) // 2 > 255:
                errors.append(f"{_where(path, seen, 'title')}: title '{identity.title}' makes the zip's name "
                              f"'{longest}' longer than the 255 bytes a file name may have on Linux")
    if need("summary", "a summary") and len(identity.summary) > 80:
        errors.append(f"{_where(path, seen, 'summary')}: summary is {len(identity.summary)} characters; "
                      "Debian's package summary may have 80")
    elif re.match(r"^(a|an|the)\s", identity.summary, re.IGNORECASE):
        errors.append(f"{_where(path, seen, 'summary')}: summary '{identity.summary}' starts with an article; "
                      "Debian's package summary starts with what the game is ('short mystery ...')")
    if need("maintainer", "who answers for them, as 'Name <address>'") and \
            not re.match(r"^[^<>,]+ <[^<>@\s]+@[^<>\s]+>$", identity.maintainer):
        errors.append(f"{_where(path, seen, 'maintainer')}: maintainer '{identity.maintainer}' must be "
                      "'Name <address>', as Debian's control file has it")
    need("copyright", "whose the story and art are, such as '2027 Ann Author'")
    if need("licence", "the game's terms: the licence's name, then its text a 'licence:' line each") and \
            not re.match(r"^[A-Za-z0-9][A-Za-z0-9.+_-]*$", identity.licence_name):
        errors.append(f"{_where(path, seen, 'licence')}: the first 'licence:' line names the licence in one "
                      "word, such as proprietary or CC-BY-4.0; its text follows on further 'licence:' lines")
    if not _LANGUAGE.match(identity.language):
        errors.append(f"{_where(path, seen, 'language')}: language '{identity.language}' must be a code such "
                      "as ja, en or pt-BR")
    if identity.icon and (identity.icon.startswith("/") or "\\" in identity.icon or
                          ".." in identity.icon.split("/") or not identity.icon.endswith(".png")):
        errors.append(f"{_where(path, seen, 'icon')}: icon '{identity.icon}' must be a .png file in the "
                      "story folder, named from there without '..'")
    if identity.id and not re.match(r"^[A-Za-z_][A-Za-z0-9_-]*(\.[A-Za-z_][A-Za-z0-9_-]*)+$", identity.id):
        errors.append(f"{_where(path, seen, 'id')}: id '{identity.id}' must be a reverse domain name such as "
                      "org.example.MyMystery: two or more words of letters, digits, '_' and '-' joined by "
                      "'.', none starting with a digit (the desktop's rule for an application's id)")
    for key, value in [*((f"title[{k}]", v) for k, v in identity.titles.items()),
                       *((f"summary[{k}]", v) for k, v in identity.summaries.items())]:
        if not value:
            errors.append(f"{_where(path, seen, key)}: '{key}:' is empty")
    return errors
