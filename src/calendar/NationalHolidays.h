#pragma once
// National holidays from a national-holidays file (.hln): numbered sections "1",
// "2", ... each with a fixed month `m` and day `d`, or, when both are 0 or
// missing, a formula `expr` whose value is the holiday's date serial for the
// chosen year. Loading fills only days without a kind, so own holidays win;
// clearing removes every day of kind "n".

#include "calendar/Theme.h"

#include <functional>
#include <optional>
#include <string>

namespace brov::formula {
class TCalcExpress;
}

namespace brov::calendar {

// Evaluates a formula (placeholders already filled) to a date serial; nothing
// when the formula does not parse. The program passes its evaluator component;
// arithmetic faults raise brov::Error with the evaluator's own texts.
using FormulaEvaluator = std::function<std::optional<double>(const std::string& formula)>;

// The evaluator component as a FormulaEvaluator. The program knows no
// variable names, so a formula with a name counts as one that does not parse.
FormulaEvaluator EvaluatorOf(formula::TCalcExpress& ce);

class ReportedFiles;

// Writes the holidays of fileName into theme's day table for the chosen year.
// A missing file loads nothing. Errors of the placeholders and of evaluating a
// formula end the load; what the sections before placed stays. A formula that
// does not parse places nothing and the load goes on; once the rest is loaded,
// the first such formula is reported as the file has it ("Invalid holiday
// formula in FILE, section [N]: FORMULA", a text of ours that the interface
// translates), unless reported already holds this version of the file as
// told of.
void LoadNationalHolidays(const std::string& fileName, ttheme& theme, int64_t year,
                          const FormulaEvaluator& evaluate, ReportedFiles* reported = nullptr);
void ClearNationalHolidays(ttheme& theme);

} // namespace brov::calendar
