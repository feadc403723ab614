#pragma once

// Each design with one good frequency; the sample frequencies of the three
// designs: the lengths as doubles, and the captions the window shows for
// them. The tests of every front end check themselves against these rows.
// Then the Beam's spacing texts that fail.

#include "designs/calculate.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantrelle::samples {

// One design, with its range message and one good frequency: the heading
// and the captions it comes to, in the order the window writes them.
struct DesignCase {
    std::string name;
    const Design* design;
    std::string rangeMessage;
    std::vector<Result> results;
    std::string goodText;
    std::string goodHeading;
    std::vector<std::string> goodCaptions;
};

inline const DesignCase dipole{
    "Dipole", &dipoleDesign,
    "Only Enter 1.8 to 450 MHZ. Click Dipole Again",
    {Result::Leg},
    "3.5",
    "Dipole Antenna Design - Freq: 3.5 MHZ",
    {" 67 FT.  3 IN."},
};

inline const DesignCase vertical{
    "Vertical", &verticalDesign,
    "Only Enter 1.8 to 450 MHZ. Click Vertical Again",
    {Result::Radiator, Result::Radial},
    "7.15",
    "Vertical Antenna Design - Freq: 7.15 MHZ",
    {" 32 FT.  8 IN.", " 26 FT. 1 IN."},
};

// With W as the spacing, so that the two spacings differ.
inline const DesignCase beam{
    "Beam", &beamDesign,
    "Only Enter 1.8 to 450 MHZ. Click Beam Again",
    {Result::ReflectorToDriven, Result::DrivenToDirector, Result::Reflector, Result::Driven,
     Result::Director},
    "14.2",
    "Beam Antenna Design - Freq: 14.2 MHZ",
    {" 15 FT.  1 IN.", " 12 FT.  6 IN.", " 35 FT.  2 IN.", " 33 FT.  5 IN.", " 32 FT.  0 IN."},
};

inline const DesignCase* const allDesigns[] = {&dipole, &vertical, &beam};

// A test name from a frequency text: "14.20" gives "MHz_14_20".
inline std::string rowName(std::string_view text)
{
    std::string name = "MHz_";
    for (const char c : text)
        name += c == '.' ? '_' : c;
    return name;
}

struct DipoleRow {
    std::string text;
    double leg;
    std::string legCaption;
};

inline const DipoleRow dipoleSamples[] = {
    {"1.8", 130.88888888888889, " 130 FT.  10 IN."},
    {"3.5", 67.31428571428572, " 67 FT.  3 IN."},
    {"3.75", 62.82666666666667, " 62 FT.  9 IN."},
    // 41 1/3 ft in decimals, so 4 in; the double lies just below.
    {"5.7", 41.33333333333333, " 41 FT.  3 IN."},
    {"7.15", 32.951048951048946, " 32 FT.  11 IN."},
    {"14.2", 16.591549295774648, " 16 FT.  7 IN."},
    {"18.1", 13.016574585635357, " 13 FT.  0 IN."},
    {"28.4", 8.295774647887324, " 8 FT.  3 IN."},
    {"50.1", 4.702594810379241, " 4 FT.  8 IN."},
    {"146", 1.6136986301369862, " 1 FT.  7 IN."},
    {"450", 0.5235555555555556, " 0 FT.  6 IN."},
    // Whole inches in decimals, one inch less in doubles, like 5.7.
    {"9.3", 25.333333333333332, " 25 FT.  3 IN."},
    {"11.4", 20.666666666666664, " 20 FT.  7 IN."},
};

struct VerticalRow {
    std::string text;
    double radiator;
    double radial;
    std::string radiatorCaption;
    std::string radialCaption;
};

// The radial line has " FT." with no blank after it.
inline const VerticalRow verticalSamples[] = {
    {"7.15", 32.68531468531468, 26.148251748251745, " 32 FT.  8 IN.", " 26 FT. 1 IN."},
    {"14.2", 16.45774647887324, 13.166197183098593, " 16 FT.  5 IN.", " 13 FT. 1 IN."},
    {"3.5", 66.77142857142857, 53.41714285714286, " 66 FT.  9 IN.", " 53 FT. 5 IN."},
    {"3.8", 61.5, 49.2, " 61 FT.  6 IN.", " 49 FT. 2 IN."},
    {"18.1", 12.91160220994475, 10.3292817679558, " 12 FT.  10 IN.", " 10 FT. 3 IN."},
    {"21.2", 11.023584905660377, 8.818867924528302, " 11 FT.  0 IN.", " 8 FT. 9 IN."},
    {"28.4", 8.22887323943662, 6.583098591549296, " 8 FT.  2 IN.", " 6 FT. 6 IN."},
    {"146", 1.6006849315068492, 1.2805479452054795, " 1 FT.  7 IN.", " 1 FT. 3 IN."},
    // 129 5/6 ft in decimals, so 10 in; the double lies just below. The
    // radial comes from the unrounded radiator: 10 in, not 9.
    {"1.8", 129.83333333333331, 103.86666666666666, " 129 FT.  9 IN.", " 103 FT. 10 IN."},
    {"450", 0.5193333333333333, 0.41546666666666665, " 0 FT.  6 IN.", " 0 FT. 4 IN."},
};

struct Spacings {
    double reflectorDriven;
    double drivenDirector;
    std::string reflectorDrivenCaption; // Label24
    std::string drivenDirectorCaption;  // Label22
};

struct BeamRow {
    std::string text;
    double reflector;
    double driven;
    double director;
    std::string reflectorCaption; // Label15
    std::string drivenCaption;    // Label17
    std::string directorCaption;  // Label19
    Spacings close;
    Spacings wide;
};

inline const BeamRow beamSamples[] = {
    {"1.8", 277.77777777777777, 263.88888888888886, 252.77777777777777,
     " 277 FT.  9 IN.", " 263 FT.  10 IN.", " 252 FT.  9 IN.",
     {83.09333333333332, 83.09333333333332, " 83 FT.  1 IN.", " 83 FT.  1 IN."},
     {119.44666666666666, 98.67333333333332, " 119 FT.  5 IN.", " 98 FT.  8 IN."}},
    {"3.5", 142.85714285714286, 135.71428571428572, 130,
     " 142 FT.  10 IN.", " 135 FT.  8 IN.", " 130 FT.  0 IN.",
     {42.733714285714285, 42.733714285714285, " 42 FT.  8 IN.", " 42 FT.  8 IN."},
     {61.42971428571429, 50.74628571428572, " 61 FT.  5 IN.", " 50 FT.  8 IN."}},
    {"7.1", 70.42253521126761, 66.90140845070422, 64.08450704225352,
     " 70 FT.  5 IN.", " 66 FT.  10 IN.", " 64 FT.  1 IN.",
     {21.065915492957746, 21.065915492957746, " 21 FT.  0 IN.", " 21 FT.  0 IN."},
     {30.282253521126762, 25.015774647887326, " 30 FT.  3 IN.", " 25 FT.  0 IN."}},
    {"14.2", 35.21126760563381, 33.45070422535211, 32.04225352112676,
     " 35 FT.  2 IN.", " 33 FT.  5 IN.", " 32 FT.  0 IN.",
     {10.532957746478873, 10.532957746478873, " 10 FT.  6 IN.", " 10 FT.  6 IN."},
     {15.141126760563381, 12.507887323943663, " 15 FT.  1 IN.", " 12 FT.  6 IN."}},
    {"21.2", 23.58490566037736, 22.40566037735849, 21.462264150943398,
     " 23 FT.  7 IN.", " 22 FT.  4 IN.", " 21 FT.  5 IN.",
     {7.0550943396226415, 7.0550943396226415, " 7 FT.  0 IN.", " 7 FT.  0 IN."},
     {10.141698113207546, 8.377924528301886, " 10 FT.  1 IN.", " 8 FT.  4 IN."}},
    {"28.5", 17.54385964912281, 16.666666666666668, 15.964912280701755,
     " 17 FT.  6 IN.", " 16 FT.  8 IN.", " 15 FT.  11 IN.",
     {5.247999999999999, 5.247999999999999, " 5 FT.  2 IN.", " 5 FT.  2 IN."},
     {7.544, 6.231999999999999, " 7 FT.  6 IN.", " 6 FT.  2 IN."}},
    {"50.1", 9.98003992015968, 9.481037924151696, 9.081836327345309,
     " 9 FT.  11 IN.", " 9 FT.  5 IN.", " 9 FT.  0 IN.",
     {2.9853892215568862, 2.9853892215568862, " 2 FT.  11 IN.", " 2 FT.  11 IN."},
     {4.291497005988024, 3.5451497005988024, " 4 FT.  3 IN.", " 3 FT.  6 IN."}},
    {"144.2", 3.4674063800277395, 3.2940360610263526, 3.155339805825243,
     " 3 FT.  5 IN.", " 3 FT.  3 IN.", " 3 FT.  1 IN.",
     {1.0372260748959778, 1.0372260748959778, " 1 FT.  0 IN.", " 1 FT.  0 IN."},
     {1.491012482662968, 1.2317059639389736, " 1 FT.  5 IN.", " 1 FT.  2 IN."}},
    {"450", 1.1111111111111112, 1.0555555555555556, 1.011111111111111,
     " 1 FT.  1 IN.", " 1 FT.  0 IN.", " 1 FT.  0 IN.",
     {0.33237333333333335, 0.33237333333333335, " 0 FT.  3 IN.", " 0 FT.  3 IN."},
     {0.4777866666666667, 0.39469333333333334, " 0 FT.  5 IN.", " 0 FT.  4 IN."}},
    // 166 2/3 and 151 2/3 ft in decimals, so 8 in; the doubles lie just below.
    {"3", 166.66666666666666, 158.33333333333334, 151.66666666666666,
     " 166 FT.  7 IN.", " 158 FT.  4 IN.", " 151 FT.  7 IN.",
     {49.855999999999995, 49.855999999999995, " 49 FT.  10 IN.", " 49 FT.  10 IN."},
     {71.66799999999999, 59.20399999999999, " 71 FT.  8 IN.", " 59 FT.  2 IN."}},
    // Whole feet, 0 in.
    {"5", 100, 95, 91,
     " 100 FT.  0 IN.", " 95 FT.  0 IN.", " 91 FT.  0 IN.",
     {29.9136, 29.9136, " 29 FT.  10 IN.", " 29 FT.  10 IN."},
     {43.0008, 35.5224, " 43 FT.  0 IN.", " 35 FT.  6 IN."}},
};

// Spacing texts the Beam rejects: only the four one-letter texts pass,
// compared exactly.
struct LetterRow {
    std::string name;
    std::string letter;
};

inline const LetterRow badLetters[] = {
    {"empty", ""},
    {"other_letter", "x"},
    {"blank", " "},
    {"digit", "1"},
    {"close_twice", "CC"},
    {"wide_twice", "ww"},
    {"blank_before", " C"},
    {"blank_after", "w "},
    {"both_letters", "cw"},
    {"close_word", "CLOSE"},
};

// The Beam judges its frequency before it looks at the letter.
struct JudgedFirstRow {
    std::string name;
    std::string frequency;
    std::string letter;
    Failure failure;
};

inline const JudgedFirstRow judgedFirst[] = {
    {"too_high_with_bad_letter", "500", "x", Failure::OutOfRange},
    {"too_low_with_empty_letter", "1.79", "", Failure::OutOfRange},
    {"word_with_bad_letter", "abc", "x", Failure::NotANumber},
    {"word_with_good_letter", "abc", "C", Failure::NotANumber},
    {"empty_with_empty_letter", "", "", Failure::NotANumber},
};

} // namespace vantrelle::samples
