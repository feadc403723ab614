// The window's speed inside one process, on the offscreen platform:
//
//   first_frame/Form1          build Form1, show it at its restored size and
//                              render its first frame into an image
//   first_frame/stock_widgets  the floor for the same work: a bare 644 x 445
//                              window with 44 stock Qt children at the same
//                              places, asking for the same fonts, rendered the
//                              same way
//   command/calculate          one Dipole Calculate command through the real
//                              widgets: the Dipole's frequency field filled,
//                              its Calculate button clicked, the labels written
//   command/calculate_painted  the same, then the changed labels repainted
//   command/select             one selection command: the Dipole's selection
//                              button clicked
//
// After the runs it prints the ratio of the two first frames and the
// Calculate command's time, from the medians of the repetitions.

#include "window/fonts.h"
#include "designs/calculate.h"
#include "window/form1.h"
#include "window/layout.h"
#include "window/pixelbox.h"
#include "window/qtsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vantrelle::ControlKind;
using vantrelle::ControlRow;
using vantrelle::fromUtf8;

/// The same 44 controls made of stock widgets, with no settings of their own
/// beyond place, text and font, on a cyan window.
std::unique_ptr<QWidget> stockWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Stock widgets"));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0, 255, 255));
    window->setPalette(palette);
    window->setFont(vantrelle::controlFont(vantrelle::ControlFont::Window));
    for (const ControlRow& row : vantrelle::layoutTable()) {
        QWidget* widget = nullptr;
        switch (row.kind()) {
        case ControlKind::Label: widget = new QLabel(fromUtf8(row.text), window.get()); break;
        case ControlKind::TextBox: widget = new QLineEdit(window.get()); break;
        case ControlKind::Button:
            widget = new QPushButton(fromUtf8(row.text), window.get());
            break;
        case ControlKind::Line: {
            auto* line = new QFrame(window.get());
            line->setFrameStyle(QFrame::Box | QFrame::Plain);
            widget = line;
            break;
        }
        }
        widget->setObjectName(fromUtf8(row.name));
        widget->setGeometry(vantrelle::pixelBox(row));
        if (row.kind() != ControlKind::Line)
            widget->setFont(vantrelle::controlFont(row.font));
    }
    window->setGeometry(vantrelle::Form1::restoredBounds());
    return window;
}

std::unique_ptr<QWidget> form1() { return std::make_unique<vantrelle::Form1>(); }

/// Shows the window and renders its first frame as the window's own backing
/// store would hold it.
QImage showAndRender(QWidget& window)
{
    window.show();
    QImage frame(window.size(), QImage::Format_RGB32);
    window.render(&frame);
    return frame;
}

/// What the platform still holds for a window that is gone.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void firstFrame(benchmark::State& state, std::unique_ptr<QWidget> (*build)())
{
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = build();
        const QImage frame = showAndRender(*window);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        window.reset();
        settle();
        state.ResumeTiming();
    }
}

// A control of the window, found by what it is for through the layout table.
template <typename T>
T* control(const QWidget& window, const vantrelle::ControlRow& row)
{
    return window.findChild<T*>(vantrelle::fromUtf8(row.name), Qt::FindDirectChildrenOnly);
}

template <typename T>
T* dipoleControl(const QWidget& window, vantrelle::Role role)
{
    return control<T>(window, vantrelle::controlOf(vantrelle::dipoleDesign, role));
}

/// A shown Form1 whose first frame has been painted.
std::unique_ptr<vantrelle::Form1> shownForm1()
{
    auto window = std::make_unique<vantrelle::Form1>();
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// Two frequencies taken in turn, so that every command writes new captions.
const QString frequencies[] = {QStringLiteral("3.5"), QStringLiteral("7.1")};
const QString dipoleLeg35 = QStringLiteral(" 67 FT.  3 IN.");

void calculate(benchmark::State& state, bool painted)
{
    const auto window = shownForm1();
    auto* field = dipoleControl<QLineEdit>(*window, vantrelle::Role::FrequencyField);
    auto* button = dipoleControl<QAbstractButton>(*window, vantrelle::Role::CalculateButton);
    auto* leg = control<QLabel>(*window, vantrelle::resultLabel(vantrelle::Result::Leg));
    std::size_t turn = 0;
    for (auto _ : state) {
        field->setText(frequencies[turn++ & 1]);
        button->click();
        if (painted)
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(leg->text().constData());
    }
    field->setText(frequencies[0]);
    button->click();
    if (leg->text() != dipoleLeg35)
        state.SkipWithError("the Dipole's leg label does not show the 3.5 MHz leg");
    settle();
}

void selection(benchmark::State& state)
{
    const auto window = shownForm1();
    auto* beam = control<QAbstractButton>(
        *window, vantrelle::controlOf(vantrelle::beamDesign, vantrelle::Role::SelectButton));
    auto* dipole = dipoleControl<QAbstractButton>(*window, vantrelle::Role::SelectButton);
    auto* field = dipoleControl<QLineEdit>(*window, vantrelle::Role::FrequencyField);
    auto* calculateButton =
        dipoleControl<QAbstractButton>(*window, vantrelle::Role::CalculateButton);
    auto* leg = control<QLabel>(*window, vantrelle::resultLabel(vantrelle::Result::Leg));
    for (auto _ : state) {
        // The Beam selected and a Dipole result showing: the Dipole's
        // selection then has every field and label to change.
        state.PauseTiming();
        beam->click();
        field->setText(frequencies[0]);
        calculateButton->click();
        state.ResumeTiming();
        dipole->click();
        benchmark::DoNotOptimize(leg->text().constData());
    }
    if (!leg->text().isEmpty() || !field->isEnabled() || !field->hasFocus())
        state.SkipWithError("the Dipole's selection did not reset the window");
    settle();
}

/// Whether a run stopped without times: SkipWithError, or (Google Benchmark
/// 1.8 and later) a skip. 1.8 replaced the member error_occurred by skipped,
/// an enumeration whose zero is NotSkipped; the member present decides.
template <typename BenchmarkRun>
bool hasNoTimes(const BenchmarkRun& run)
{
    if constexpr (requires { run.skipped; })
        return run.skipped != decltype(run.skipped){};
    else
        return run.error_occurred;
}

/// The console report, and the medians it keeps for the final figures.
class Reporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double wall = -1; ///< microseconds
        double cpu = -1;  ///< microseconds, the benchmark's thread
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (hasNoTimes(run))
                continue;
            // In microseconds, whatever the unit of the report.
            const double perUnit = 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const Times times{run.GetAdjustedRealTime() * perUnit,
                              run.GetAdjustedCPUTime() * perUnit};
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[name] = times;
            else if (run.run_type == Run::RT_Iteration)
                m_samples[name].push_back(times);
        }
    }

    /// The medians of the repetitions; negative if the benchmark did not run.
    Times median(const std::string& name) const
    {
        if (const auto it = m_medians.find(name); it != m_medians.end())
            return it->second;
        const auto it = m_samples.find(name);
        if (it == m_samples.end() || it->second.empty())
            return {};
        return {middle(it->second, &Times::wall), middle(it->second, &Times::cpu)};
    }

private:
    static double middle(const std::vector<Times>& samples, double Times::*member)
    {
        std::vector<double> v;
        for (const Times& t : samples)
            v.push_back(t.*member);
        std::ranges::sort(v);
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::map<std::string, Times> m_medians;
    std::map<std::string, std::vector<Times>> m_samples;
};

bool hasFlag(int argc, char* argv[], std::string_view flag)
{
    return std::any_of(argv + 1, argv + argc,
                       [flag](const char* arg) { return std::string_view(arg).starts_with(flag); });
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Seven repetitions unless told otherwise, so that there are medians.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=7";
    if (!hasFlag(argc, argv, "--benchmark_repetitions"))
        args.push_back(repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    // Both windows once before any measurement, so that neither pays alone
    // for what the process loads on first use (fonts, glyphs, style).
    for (auto build : {form1, stockWindow}) {
        std::unique_ptr<QWidget> window = build();
        showAndRender(*window);
        window.reset();
        settle();
    }

    const auto add = [](const char* name, auto function, auto... arguments) {
        benchmark::RegisterBenchmark(name, function, arguments...)->Unit(benchmark::kMicrosecond);
    };
    add("first_frame/Form1", firstFrame, form1);
    add("first_frame/stock_widgets", firstFrame, stockWindow);
    add("command/calculate", calculate, false);
    add("command/calculate_painted", calculate, true);
    add("command/select", selection);

    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const Reporter::Times form = reporter.median("first_frame/Form1");
    const Reporter::Times stock = reporter.median("first_frame/stock_widgets");
    std::printf("\nMedians of the repetitions, wall time (thread CPU time):\n");
    if (form.wall > 0 && stock.wall > 0)
        std::printf("  first frame: Form1 %.0f us (%.0f), stock widgets %.0f us (%.0f),\n"
                    "    ratio %.2f (%.2f), target 1.30 at most\n",
                    form.wall, form.cpu, stock.wall, stock.cpu, form.wall / stock.wall,
                    form.cpu / stock.cpu);
    const auto print = [&reporter](const char* what, const char* name, const char* target) {
        if (const Reporter::Times t = reporter.median(name); t.wall > 0)
            std::printf("  %s: %.2f us (%.2f)%s\n", what, t.wall, t.cpu, target);
    };
    print("Calculate command", "command/calculate", ", target under 50 us");
    print("Calculate command and repaint", "command/calculate_painted", "");
    print("selection command", "command/select", "");
    return 0;
}
