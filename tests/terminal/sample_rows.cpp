// Prints the designs' sample rows for the JSON test, one length a line:
//
//   design <TAB> spacing <TAB> frequency text <TAB> name <TAB> feet <TAB>
//   inches <TAB> the length in feet, to 17 digits
//
// with the feet and inches from the window's captions of the samples, the
// spacing empty but for the beam, and the lengths in each design's order.

#include "tests/designs/samples.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

using namespace vantrelle::samples;

namespace {

void print(const char* design, const char* spacing, const std::string& text, const char* name,
           const std::string& caption, double length)
{
    long long feet = -1;
    long long inches = -1;
    if (std::sscanf(caption.c_str(), " %lld FT. %lld IN.", &feet, &inches) != 2) {
        std::fprintf(stderr, "sample_rows: caption '%s' unread\n", caption.c_str());
        std::exit(1);
    }
    std::printf("%s\t%s\t%s\t%s\t%lld\t%lld\t%.17g\n", design, spacing, text.c_str(), name, feet,
                inches, length);
}

} // namespace

int main()
{
    for (const DipoleRow& row : dipoleSamples)
        print("dipole", "", row.text, "leg", row.legCaption, row.leg);
    for (const VerticalRow& row : verticalSamples) {
        print("vertical", "", row.text, "radiator", row.radiatorCaption, row.radiator);
        print("vertical", "", row.text, "radial", row.radialCaption, row.radial);
    }
    for (const BeamRow& row : beamSamples) {
        for (const auto& [letter, s] : {std::pair{"C", &row.close}, std::pair{"W", &row.wide}}) {
            print("beam", letter, row.text, "reflector-to-driven", s->reflectorDrivenCaption,
                  s->reflectorDriven);
            print("beam", letter, row.text, "driven-to-director", s->drivenDirectorCaption,
                  s->drivenDirector);
            print("beam", letter, row.text, "reflector", row.reflectorCaption, row.reflector);
            print("beam", letter, row.text, "driven", row.drivenCaption, row.driven);
            print("beam", letter, row.text, "director", row.directorCaption, row.director);
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
