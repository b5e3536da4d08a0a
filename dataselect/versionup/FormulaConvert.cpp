// The display form of a formula read back into its coded form, over the
// form's CP932 bytes as older versions stored it.
#include "dataselect/versionup/VersionUpRoutines.h"

#include "foundation/core/uGfunc.h"
#include "platform/core/cp932.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <memory>

namespace wd::versionup {

using namespace db;

namespace {

// A lead byte of a two-byte CP932 character.
bool leadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool closer(unsigned char t)
{
    return t == 0x6E || t == 0x6C || t == 0x76 || t == 0x78 || t == 0x70 || t == 0x74;
}

// "1", "12", "0.5": digits with at most one point and at least one digit.
bool wellFormedNumber(const QByteArray& text)
{
    int points = 0, digits = 0;
    for (const char c : text)
        (c == '.' ? points : digits) += 1;
    return points <= 1 && digits > 0;
}

QString specialCode(const QString& name)
{
    if (name == QStringLiteral("就業日数(１ヶ月)"))
        return QStringLiteral("SONOTA0001");
    if (name == QStringLiteral("就業時間(１日)"))
        return QStringLiteral("SONOTA0002");
    if (name == QStringLiteral("就業時間(１ヶ月)"))
        return QStringLiteral("SONOTA0003");
    return {};
}

}  // namespace

bool funcKeisanSikiConvert(const TFormulaLookup& lookup, const QByteArray& src, QString& coded)
{
    QString out;
    const int n = int(src.size());
    int p = 0;
    try {
        while (p < n) {
            const unsigned char b = static_cast<unsigned char>(src[p]);
            if (b == 0x81) {
                if (p + 1 >= n)
                    return false;
                const unsigned char t = static_cast<unsigned char>(src[p + 1]);
                p += 2;
                switch (t) {
                case 0x6D: case 0x6B: case 0x75: case 0x77: case 0x6F: case 0x73: {
                    // The name runs to the first closing bracket that starts a
                    // character: a trail byte 0x81 never begins one.
                    int q = p;
                    int end = -1;
                    while (q < n) {
                        const unsigned char c = static_cast<unsigned char>(src[q]);
                        if (c == 0x81 && q + 1 < n && closer(static_cast<unsigned char>(src[q + 1]))) {
                            end = q;
                            break;
                        }
                        q += leadByte(c) ? 2 : 1;
                    }
                    if (end < 0)
                        return false;
                    const QString name = cp932::decode(src.mid(p, end - p));
                    QString sign;
                    switch (t) {
                    case 0x6D: case 0x75:
                        if (!lookup.item(0, name, sign))
                            return false;
                        break;
                    case 0x6B: case 0x77:
                        if (!lookup.item(1, name, sign))
                            return false;
                        break;
                    case 0x6F:
                        if (!lookup.unitPrice(name, sign))
                            return false;
                        break;
                    default:
                        sign = specialCode(name);
                        break;
                    }
                    if (t == 0x75 || t == 0x77)
                        sign += QLatin1Char('K');
                    out += QLatin1Char('[') + sign + QLatin1Char(']');
                    p = end + 2;
                    break;
                }
                case 0x7B: out += QLatin1Char('+'); break;
                case 0x7C: out += QLatin1Char('-'); break;
                case 0x7E: out += QLatin1Char('*'); break;
                case 0x80: out += QLatin1Char('/'); break;
                case 0x69: out += QLatin1Char('('); break;
                case 0x6A: out += QLatin1Char(')'); break;
                case 0x40: break;
                default:
                    if (closer(t)) {
                        out += QLatin1Char(']');
                        break;
                    }
                    return false;
                }
            } else if ((b >= '0' && b <= '9') || b == '.') {
                int q = p;
                while (q < n && ((src[q] >= '0' && src[q] <= '9') || src[q] == '.'))
                    ++q;
                const QByteArray number = src.mid(p, q - p);
                if (!wellFormedNumber(number))
                    return false;
                out += QString::fromLatin1(number);
                p = q;
            } else if (b == ' ') {
                ++p;
            } else {
                return false;
            }
        }
    } catch (const DbError&) {
        return false;
    }
    coded = out;
    return true;
}

bool funcKeisanSikiConvert(const TFormulaLookup& lookup, const QString& source, QString& coded)
{
    // A character CP932 cannot hold is no symbol of the form.
    if (!cp932::canEncode(source))
        return false;
    return funcKeisanSikiConvert(lookup, cp932::encode(source), coded);
}

TFormulaLookup formulaLookupOf(const Database& db, const QString& itemCondition)
{
    // An empty name is stored as no text at all, and binds as none.
    auto items = std::make_shared<Query>(
        db, QStringLiteral("SELECT ItemSign FROM mKoumoku WHERE ShikyuKubun = :K "
                           "AND COALESCE(ItemMei, '') = COALESCE(:N, '')%1 ORDER BY SearchKey LIMIT 1")
                .arg(itemCondition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(itemCondition)));
    auto prices = std::make_shared<Query>(
        db, QStringLiteral("SELECT ItemSign FROM mKeisanT WHERE COALESCE(ItemMei, '') = COALESCE(:N, '') "
                           "ORDER BY SearchKey LIMIT 1"));
    const auto first = [](Query& q, QString& sign) {
        q.open();
        const bool found = !q.isEmpty();
        if (found)
            sign = q.field(0).asString();
        q.close();
        return found;
    };
    TFormulaLookup l;
    l.item = [items, first](int kubun, const QString& name, QString& sign) {
        items->bind(QStringLiteral("K"), kubun);
        items->bind(QStringLiteral("N"), name);
        return first(*items, sign);
    };
    l.unitPrice = [prices, first](const QString& name, QString& sign) {
        prices->bind(QStringLiteral("N"), name);
        return first(*prices, sign);
    };
    return l;
}

QString procTankaKakkoChange(const QString& text, int pos)
{
    QString out = text;
    if (pos >= 0 && pos < out.size())
        out[pos] = QChar(0xFF5B);  // ｛
    if (pos + 7 >= 0 && pos + 7 < out.size())
        out[pos + 7] = QChar(0xFF5D);  // ｝
    return out;
}

double funcKenpoRound(double v, int kenpoHasuu, double kenpoHasuuR)
{
    switch (kenpoHasuu) {
    case 0:
        return funcRoundUp(1, v);
    case 1:
        return funcRoundPercent(1, v, kenpoHasuuR);
    default:
        return funcRoundDown(1, v);
    }
}

}  // namespace wd::versionup
