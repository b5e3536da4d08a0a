"""A reader for the plain YAML of the official tables: block mappings and
lists nested by indentation, and one-line flow collections ({a: 1, b: 2},
[1, 2]). Anchors, tags and multi-line scalars do not occur there and are
refused.

Scalars stay text (numbers are converted by the caller with Decimal, so
that no rate passes through binary floating point); "null" and an empty
value give None. Every scalar remembers its line (Scalar.line), so that a
caller can name the line of a figure it refuses.
"""


class YamlError(ValueError):
    pass


class Scalar(str):
    """A text value of the file with the number of the line it stands on."""

    line = 0

    def __new__(cls, text, line):
        s = super().__new__(cls, text)
        s.line = line
        return s


def line_of(value, default=0):
    return getattr(value, "line", default)


def _split_flow(text, number):
    """The items of a flow collection's inside, split at top-level commas."""
    items, depth, quote, start = [], 0, None, 0
    for i, ch in enumerate(text):
        if quote:
            if ch == quote:
                quote = None
        elif ch in "'\"":
            quote = ch
        elif ch in "[{":
            depth += 1
        elif ch in "]}":
            depth -= 1
            if depth < 0:
                raise YamlError("line %d: unbalanced %s" % (number, ch))
        elif ch == "," and depth == 0:
            items.append(text[start:i])
            start = i + 1
    if quote or depth:
        raise YamlError("line %d: unclosed flow collection" % number)
    last = text[start:]
    if last.strip() or items:
        items.append(last)
    return [item.strip() for item in items]


def _value(text, number):
    text = text.strip()
    if text in ("", "null", "~"):
        return None
    if text[0] == "{":
        if not text.endswith("}"):
            raise YamlError("line %d: unclosed mapping: %s" % (number, text))
        result = {}
        for item in _split_flow(text[1:-1], number):
            key, sep, rest = item.partition(":")
            if not sep or not key.strip():
                raise YamlError("line %d: expected 'key: value' in %s" % (number, text))
            result[key.strip()] = _value(rest, number)
        return result
    if text[0] == "[":
        if not text.endswith("]"):
            raise YamlError("line %d: unclosed list: %s" % (number, text))
        return [_value(item, number) for item in _split_flow(text[1:-1], number)]
    if text[0] in "&*|>!":
        raise YamlError("line %d: unsupported value: %s" % (number, text))
    if len(text) >= 2 and text[0] == text[-1] and text[0] in "'\"":
        return Scalar(text[1:-1], number)
    if text[0] in "'\"":
        raise YamlError("line %d: unclosed quote: %s" % (number, text))
    return Scalar(text, number)


def _strip_comment(raw):
    """The line without a comment; '#' inside quotes is kept."""
    quote = None
    for i, ch in enumerate(raw):
        if quote:
            if ch == quote:
                quote = None
        elif ch in "'\"" and (i == 0 or raw[i - 1] in " :[{,-"):
            quote = ch
        elif ch == "#" and (i == 0 or raw[i - 1] in " \t"):
            return raw[:i].rstrip()
    return raw.rstrip()


def _lines(source):
    for number, raw in enumerate(source.splitlines(), 1):
        if "\t" in raw[:len(raw) - len(raw.lstrip())]:
            raise YamlError("line %d: tab in indentation" % number)
        stripped = _strip_comment(raw)
        if stripped.strip():
            yield number, len(stripped) - len(stripped.lstrip(" ")), stripped.strip()


def load(source):
    lines = list(_lines(source))
    value, pos = _block(lines, 0, lines[0][1] if lines else 0)
    if pos != len(lines):
        raise YamlError("line %d: unexpected indentation" % lines[pos][0])
    return value


def _block(lines, pos, indent):
    if pos >= len(lines):
        return None, pos
    if lines[pos][2].startswith("- ") or lines[pos][2] == "-":
        return _list(lines, pos, indent)
    return _mapping(lines, pos, indent)


def _mapping(lines, pos, indent, first=None):
    result = {}
    while pos < len(lines) or first:
        if first:
            number, text = first
            first = None
        else:
            number, ind, text = lines[pos]
            if ind < indent:
                break
            if ind > indent:
                raise YamlError("line %d: unexpected indentation" % number)
            pos += 1
        if text.startswith(("'", '"')):
            close = text.find(text[0], 1)
            key, sep, rest = text[1:close], text[close + 1:close + 2], text[close + 2:]
        else:
            key, sep, rest = text.partition(":")
        if sep != ":":
            raise YamlError("line %d: expected 'key: value'" % number)
        key = key.strip()
        if key in result:
            raise YamlError("line %d: key %s given twice" % (number, key))
        if rest.strip():
            result[key] = _value(rest, number)
        elif pos < len(lines) and lines[pos][1] > indent:
            result[key], pos = _block(lines, pos, lines[pos][1])
        elif pos < len(lines) and lines[pos][1] == indent and lines[pos][2].startswith("-"):
            result[key], pos = _list(lines, pos, indent)
        else:
            result[key] = None
    return result, pos


def _list(lines, pos, indent):
    result = []
    while pos < len(lines):
        number, ind, text = lines[pos]
        if ind != indent or not text.startswith("-"):
            break
        pos += 1
        item = text[1:].strip()
        if not item:
            value, pos = _block(lines, pos, lines[pos][1]) if pos < len(lines) and lines[pos][1] > indent else (None, pos)
            result.append(value)
        elif item[0] in "{[":
            result.append(_value(item, number))
        elif ":" in item and not item.startswith(("'", '"')):
            # A mapping that starts on the dash line; its other keys line up
            # with the first key.
            value, pos = _mapping(lines, pos, indent + len(text) - len(item), (number, item))
            result.append(value)
        else:
            result.append(_value(item, number))
    return result, pos
