#pragma once

#include <QString>

#include <string>

// A GoogleTest case name from a Czech text: test names allow only ASCII letters, digits and
// underscores, so accents are dropped, spaces become underscores, and the index keeps the
// name unique.
inline std::string asciiTestName(const QString &text, size_t index)
{
    std::string name;
    for (QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += static_cast<char>(c.unicode());
        else if (c == QLatin1Char(' ') || c == QLatin1Char('_'))
            name += '_';
    }
    return name + "_" + std::to_string(index);
}
