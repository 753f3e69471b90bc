// The calc tool: value on stdout and exit 0, or the error text on stderr and exit 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Wraps an argument in single quotes so that the shell passes it on as it is; without them "(2"
// would be a syntax error and * a file pattern. A quote inside closes the string, adds an escaped
// quote and reopens it: it's becomes 'it'\''s'.
std::string quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct CalcRun {
    int exitCode;
    std::string out, err;
};

CalcRun runCalc(const std::vector<std::string>& args)
{
    // The process id keeps the output files of tests running in parallel processes apart.
    std::string base = ::testing::TempDir() + "calc_test_" + std::to_string(::getpid());
    std::string cmd = quote(std::string(BROV_TOOLS_DIR) + "/calc");
    for (const auto& a : args)
        cmd += " " + quote(a);
    cmd += " >" + quote(base + ".out") + " 2>" + quote(base + ".err");
    int status = std::system(cmd.c_str());
    // The result of system is a wait status, so the exit code has to be extracted from it. A run
    // that did not exit normally gives -1, which matches no row. Both files are read here, before
    // they are removed below.
    CalcRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(base + ".out"), slurp(base + ".err")};
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return r;
}

struct Case {
    const char* why;
    std::vector<std::string> args;
    int exitCode;
    const char* out;
    const char* err;
};

// ctest lists each row under what it checks.
void PrintTo(const Case& row, std::ostream* os)
{
    *os << row.why;
}

// The outputs are compared whole, with the final newline, and the stream a row does not use must
// stay empty.
const Case kCases[] = {
    {"a holiday formula", {"45766+49"}, 0, "45815\n", ""},
    {"18 significant digits", {"1/3"}, 0, "0.333333333333333333\n", ""},
    {"beyond double, to 18 digits", {"exp(710)"}, 0, "2.23399476616171103e+308\n", ""},
    {"a decimal comma", {"--separator", ",", "1,5*3"}, 0, "4.5\n", ""},
    {"the default separator is a point", {"--separator", ".", "1.5*3"}, 0, "4.5\n", ""},
    {"a rejected formula", {"(2"}, 1, "", "'(2' is not a valid formula\n"},
    {"the other separator is rejected", {"--separator", ",", "1.5"}, 1, "", "'1.5' is not a valid formula\n"},
    {"a fault", {"1/0"}, 1, "", "Floating point division by zero\n"},
    {"a conversion error", {"1e5000"}, 1, "", "'1e5000' is not a valid floating point value\n"},
    {"a name", {"x"}, 1, "", "Unknown variable 'x' in the formula 'x'\n"},
};

class CalcTool : public ::testing::TestWithParam<Case> {};

TEST_P(CalcTool, PrintsTheValueOrTheError)
{
    const Case& c = GetParam();
    CalcRun r = runCalc(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Table, CalcTool, ::testing::ValuesIn(kCases));

} // namespace
