// Reading a PDF back as words with their boxes (pdftotext -bbox), in
// millimetres from the top-left corner of the page.
#pragma once

#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pdfwords {

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;  // millimetres
};

struct Page {
    double width = 0, height = 0;  // millimetres
    std::vector<Word> words;

    const Word* find(const QString& text) const
    {
        for (const Word& w : words) {
            if (w.text == text)
                return &w;
        }
        return nullptr;
    }
    // The words of the line of the first word text (tops less than within
    // apart) from it rightwards (left edges at most slack left of its own),
    // left to right; none when text is not on the page.
    std::vector<const Word*> lineFrom(const QString& text, double within, double slack = 0) const
    {
        const Word* start = find(text);
        if (!start)
            return {};
        std::vector<const Word*> line;
        for (const Word& w : words)
            if (std::abs(w.yMin - start->yMin) < within && w.xMin >= start->xMin - slack)
                line.push_back(&w);
        std::sort(line.begin(), line.end(), [](const Word* a, const Word* b) { return a->xMin < b->xMin; });
        return line;
    }
    QString allText() const
    {
        QString s;
        for (const Word& w : words)
            s += w.text + u' ';
        return s;
    }
};

// Empty on failure; error says why.
inline std::vector<Page> read(const QString& pdf, QString* error = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    constexpr double mmPerPt = 25.4 / 72.0;
    std::vector<Page> pages;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"page") {
            Page page;
            page.width = a.value(QLatin1String("width")).toDouble() * mmPerPt;
            page.height = a.value(QLatin1String("height")).toDouble() * mmPerPt;
            pages.push_back(page);
        } else if (xml.name() == u"word" && !pages.empty()) {
            Word w;
            w.xMin = a.value(QLatin1String("xMin")).toDouble() * mmPerPt;
            w.yMin = a.value(QLatin1String("yMin")).toDouble() * mmPerPt;
            w.xMax = a.value(QLatin1String("xMax")).toDouble() * mmPerPt;
            w.yMax = a.value(QLatin1String("yMax")).toDouble() * mmPerPt;
            w.text = xml.readElementText();
            pages.back().words.push_back(w);
        }
    }
    if (xml.hasError() && error)
        *error = xml.errorString();
    return pages;
}

}  // namespace pdfwords
