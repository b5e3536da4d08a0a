// The premium rates in force on a day, from the installed reference data:
// the default health rates of the 47 prefectures (tHoken), the national
// rates by start date (tHokenRitu: pension, care, the employer's
// child-allowance contribution, the child-support levy) and the
// employment-insurance rates by business kind (tKoyouRyogakuhyo). A new
// company starts from them.
//
// They are read from the installation's shipped files (install/Kubun beside
// the program, checked against their manifest), which the set-up loads into
// every product folder's Db\Kubun: the same figures, whatever state a
// product folder is in.
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <stdexcept>

namespace wd::kubun {

// A table that cannot be read, or holds no rate in force on the day asked:
// the message names the table (and the day), for the user.
class RatesError : public std::runtime_error {
public:
    explicit RatesError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// One rate per mille, split into the insured person's share and the
// employer's.
struct RateShare {
    double insured = 0;
    double employer = 0;
};

// The eight rates of a prefecture row of tHoken, per mille.
struct PrefectureRates {
    int code = 0;
    QString name;
    double kihonKyuyoS = 0, kihonKyuyoB = 0, tokuteiKyuyoS = 0, tokuteiKyuyoB = 0;
    double kihonSyoyoS = 0, kihonSyoyoB = 0, tokuteiSyoyoS = 0, tokuteiSyoyoB = 0;
};

// The kinds of tHokenRitu.
enum class NationalRate { Pension = 1, Care = 2, ChildContribution = 3, ChildSupport = 4 };

struct RatesInForce {
    QDate day;
    std::array<PrefectureRates, 47> prefectures;  // codes 1-47 in order
    RateShare pension, care, childContribution, childSupport;  // childSupport 0 before it began
    std::array<RateShare, 3> employment;          // business kinds 0 一般, 1 農林水産, 2 建設
};

// The installation's shipped reference data (install/Kubun beside the
// program).
QString shippedKubunFolder();

// The rates in force on day, from the shipped files of folder (the
// installation's when empty). Throws RatesError when a file is missing or
// damaged, a prefecture is missing, or a kind has no rate that started on
// or before day.
RatesInForce ratesInForce(const QDate& day, const QString& folder = QString());

}  // namespace wd::kubun
