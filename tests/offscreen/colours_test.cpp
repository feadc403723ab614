// The window's colours are its own. In a plain session they are those of
// Qt's standard light palette, the cyan background aside; under a dark
// desktop colour scheme the window draws exactly the same pixels, its text,
// lines and borders black and its buttons light grey.

#include "form1_test_support.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>

#include <memory>

using vantrelle::dipoleDesign;
using vantrelle::Form1;
using vantrelle::testing::frequencyField;
using vantrelle::testing::showActive;

Q_DECLARE_METATYPE(QPalette::ColorGroup)
Q_DECLARE_METATYPE(QPalette::ColorRole)

namespace {

const QColor cyan(0, 255, 255);

// The colours a dark desktop scheme gives every role, in every state.
QPalette darkScheme()
{
    QPalette dark(QColor(240, 240, 240), QColor(50, 50, 50), QColor(90, 90, 90),
                  QColor(20, 20, 20), QColor(35, 35, 35), QColor(240, 240, 240),
                  QColor(36, 36, 36));
    dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::HighlightedText, QColor(250, 250, 250));
    dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
    return dark;
}

// The window as it opens, with the focus on the Vertical's selection button;
// then with a number selected in the Dipole's field, whose selection shows in
// the highlight colours.
QList<QImage> shots()
{
    Form1 window;
    if (!showActive(window))
        return {};
    QList<QImage> images{window.grab().toImage()};
    auto* field = window.findChild<QLineEdit*>(frequencyField(dipoleDesign));
    field->setText(QStringLiteral("14.2"));
    field->setFocus();
    field->selectAll();
    images.append(window.grab().toImage());
    return images;
}

} // namespace

class ColoursTest : public QObject {
    Q_OBJECT

private slots:
    void plainSession_data();
    void plainSession();
    void darkDesktopScheme();
};

void ColoursTest::plainSession_data()
{
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("role");
    const std::pair<QPalette::ColorGroup, const char*> groups[] = {
        {QPalette::Active, "active"}, {QPalette::Inactive, "inactive"},
        {QPalette::Disabled, "disabled"}};
    const auto roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (const auto& [group, groupName] : groups)
        for (int i = 0; i < roles.keyCount(); ++i) {
            const auto role = static_cast<QPalette::ColorRole>(roles.value(i));
            if (role == QPalette::NoRole || role >= QPalette::NColorRoles)
                continue;
            QTest::addRow("%s %s", groupName, roles.key(i)) << group << role;
        }
}

void ColoursTest::plainSession()
{
    // What the session's own palette (Qt's standard light one) gives, but
    // the cyan background and text box background.
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, role);

    const Form1 window;
    const bool background = role == QPalette::Window || role == QPalette::Base;
    QCOMPARE(window.palette().color(group, role),
             background ? cyan : QApplication::palette().color(group, role));
    QVERIFY(window.palette().isBrushSet(group, role));
}

void ColoursTest::darkDesktopScheme()
{
    const QPalette plain = QApplication::palette();
    const QList<QImage> plainShots = shots();
    QCOMPARE(plainShots.size(), 2);

    QApplication::setPalette(darkScheme());
    const QList<QImage> darkShots = shots();
    QApplication::setPalette(plain);

    QCOMPARE(darkShots.size(), plainShots.size());
    for (qsizetype i = 0; i < plainShots.size(); ++i) {
        if (darkShots[i] == plainShots[i])
            continue;
        const QString saved = QDir::temp().filePath(QStringLiteral("form1_dark_scheme_%1.png").arg(i));
        darkShots[i].save(saved);
        QFAIL(qPrintable(QStringLiteral("under a dark scheme the window draws otherwise: see %1")
                             .arg(saved)));
    }
}

VANTRELLE_WINDOW_TEST_MAIN(ColoursTest)

#include "colours_test.moc"
