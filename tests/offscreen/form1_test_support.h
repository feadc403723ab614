#pragma once

// What the window tests share: naming a control by what it is for, finding
// a control on the window, showing the window so that it holds the keyboard
// focus, the scale asked for, keeping a grabbed image for a failure message,
// the fonts the window was designed in, and a main() that runs on the
// offscreen platform unless another one is asked for.

#include "designs/calculate.h"
#include "window/form1.h"
#include "window/layout.h"
#include "window/qtsupport.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace vantrelle::testing {

// The name of the control that serves a meaning, found through the layout
// table's own lookups, as the window finds it: the tests say which control
// they mean, and the table alone says what it is called.

inline QString nameOf(const ControlRow& row) { return fromUtf8(row.name); }

/// A design's selection button, Calculate button, frequency field or status
/// label.
inline QString selectButton(const Design& design)
{
    return nameOf(controlOf(design, Role::SelectButton));
}
inline QString calculateButton(const Design& design)
{
    return nameOf(controlOf(design, Role::CalculateButton));
}
inline QString frequencyField(const Design& design)
{
    return nameOf(controlOf(design, Role::FrequencyField));
}
inline QString statusLabel(const Design& design)
{
    return nameOf(controlOf(design, Role::StatusLabel));
}
/// The Beam's spacing field.
inline QString spacingField() { return nameOf(vantrelle::spacingField()); }
/// The label that shows a result.
inline QString labelOf(Result result) { return nameOf(resultLabel(result)); }
/// The End Program button.
inline QString endProgram()
{
    for (const ControlRow& row : layoutTable())
        if (row.role == Role::EndProgram)
            return nameOf(row);
    return {};
}

/// The four text boxes: the three frequency fields and the spacing field.
inline QStringList textBoxes()
{
    return {frequencyField(verticalDesign), frequencyField(dipoleDesign),
            frequencyField(beamDesign), spacingField()};
}

/// The eleven labels that the Calculate commands write: each design's status
/// and each result's label.
inline QStringList writtenLabels()
{
    return {statusLabel(verticalDesign),      labelOf(Result::Radiator),
            labelOf(Result::Radial),          statusLabel(dipoleDesign),
            labelOf(Result::Leg),             statusLabel(beamDesign),
            labelOf(Result::Reflector),       labelOf(Result::Driven),
            labelOf(Result::Director),        labelOf(Result::ReflectorToDriven),
            labelOf(Result::DrivenToDirector)};
}

/// The control of that name on the window; fails the test when it is missing
/// or of another kind.
template <typename T>
T* control(const QWidget& window, const QString& name)
{
    T* widget = window.findChild<T*>(name, Qt::FindDirectChildrenOnly);
    if (!widget)
        qWarning("no %s named %s on the window", T::staticMetaObject.className(),
                 qPrintable(name));
    return widget;
}

template <typename T>
T* control(const QWidget& window, const char* name)
{
    return control<T>(window, QString::fromLatin1(name));
}

/// Shows the window at its restored bounds and waits until it is active, so
/// that the keyboard focus is real.
inline bool showActive(QWidget& window)
{
    window.showNormal();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

/// The scale that QT_SCALE_FACTOR asks for; 0 when it asks for none.
inline qreal askedScale()
{
    bool ok = false;
    const qreal asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? asked : 0;
}

/// Saves an image that a failure is about in the temporary directory, as
/// NAME at the scale, and returns its path for the failure message.
inline QString saveForFailure(const QImage& image, const QString& name, qreal scale)
{
    const QString path =
        QDir::temp().filePath(QStringLiteral("%1_%2.png").arg(name).arg(scale * 100));
    image.save(path);
    return path;
}

/// A font the window was designed in, asked for by its name ("Comic Sans MS"
/// or "MS Sans Serif") with Qt told which faces stand in where it is missing:
/// Comic Neue and then the sans-serifs for the first, the sans-serifs for the
/// second. Whatever a control is given, it must show what this resolves to.
inline QFont designedFont(const char* family, qreal points)
{
    static const bool standIns = [] {
        const QStringList sansSerif = {QStringLiteral("Liberation Sans"),
                                       QStringLiteral("DejaVu Sans")};
        QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                                   QStringList{QStringLiteral("Comic Neue")} + sansSerif);
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sansSerif);
        return true;
    }();
    (void)standIns;
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(true);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

/// Where the face, size and style that the font resolves to differ from
/// those of the designed one, what differs; empty when they are the same.
inline QString faceDifference(const QFont& font, const QFont& designed)
{
    const QFontInfo shown(font);
    const QFontInfo wanted(designed);
    QStringList differences;
    const auto compare = [&](const char* what, const auto& a, const auto& b) {
        if (a != b)
            differences.append(QStringLiteral("%1 %2, not %3")
                                   .arg(QLatin1StringView(what), QVariant(a).toString(),
                                        QVariant(b).toString()));
    };
    compare("family", shown.family(), wanted.family());
    compare("style", shown.styleName(), wanted.styleName());
    compare("points", shown.pointSizeF(), wanted.pointSizeF());
    compare("pixels", shown.pixelSize(), wanted.pixelSize());
    compare("weight", shown.weight(), wanted.weight());
    compare("italic", shown.italic(), wanted.italic());
    compare("fixed pitch", shown.fixedPitch(), wanted.fixedPitch());
    return differences.join(QStringLiteral("; "));
}

} // namespace vantrelle::testing

#define VANTRELLE_WINDOW_TEST_MAIN(TestClass)                                                  \
    int main(int argc, char* argv[])                                                           \
    {                                                                                          \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                    \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                           \
        QApplication app(argc, argv);                                                          \
        TestClass test;                                                                        \
        return QTest::qExec(&test, argc, argv);                                                \
    }
