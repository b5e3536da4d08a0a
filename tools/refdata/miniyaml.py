"""A reader for the plain block YAML of the official tables: mappings,
lists of mappings and scalars, nested by indentation. Flow collections,
anchors and multi-line scalars do not occur there and are refused.

Scalars stay text (numbers are converted by the caller with Decimal, so
that no rate passes through binary floating point); "null" and an empty
value give None.
"""


class YamlError(ValueError):
    pass


def _scalar(text):
    text = text.strip()
    if text in ("", "null", "~"):
        return None
    if text[0] in "[{&*|>":
        raise YamlError("unsupported scalar: " + text)
    if len(text) >= 2 and text[0] == text[-1] and text[0] in "'\"":
        return text[1:-1]
    return text


def _lines(source):
    for number, raw in enumerate(source.splitlines(), 1):
        stripped = raw.split(" #")[0].rstrip() if not raw.lstrip().startswith("#") else ""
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
        key, sep, rest = text.partition(":")
        if not sep:
            raise YamlError("line %d: expected 'key: value'" % number)
        key = key.strip()
        if rest.strip():
            result[key] = _scalar(rest)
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
        elif ":" in item and not item.startswith(("'", '"')):
            # A mapping that starts on the dash line; its other keys line up
            # with the first key.
            value, pos = _mapping(lines, pos, indent + len(text) - len(item), (number, item))
            result.append(value)
        else:
            result.append(_scalar(item))
    return result, pos
