/*
 * Runs the built game and simulator as child processes and checks how they answer their command
 * lines. A table gives the program, its arguments, the expected exit code and a piece of the
 * expected text; one loop sends each row through the shell and compares both results. The text is
 * searched for as a substring, so a row leaves the rest of the message free to change.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
    // Keeps -1 when the pipe cannot be opened. No row of the table expects -1, so such a run fails
    // its case.
    int exit = -1;
    std::string output;  // stdout and stderr
};

// Runs a program with its arguments (each quoted for the shell), headless.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
    // The display variables are removed for the child alone; the environment of the test process
    // stays as it is.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + program + "'";
    // The quotes keep an empty argument alive: {"--stage", ""} becomes '--stage' '' and arrives as
    // two arguments. An argument must hold no single quote of its own, which would end the
    // quoting.
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    // popen's pipe carries standard output alone, so the shell joins standard error to it.
    command += " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // Reads until the output ends, before pclose, so a talkative program is not cut off while
    // still writing. The length is passed on because the buffer has no terminating zero.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, which can be read from it only after a
    // normal exit.
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CommandLine, BadArgumentsAreRefusedWithOneClearLineAndHelpExitsCleanly) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        int exit;
        const char* says;
    };
    // Help exits with 0, every refusal with 2. Several rows sit just past a limit: stage 101
    // follows the last one, 100, and 99999999999999999999 is more than 64 bits can hold.
    const Case cases[] = {
        {KELDWYN_GAME_BIN, {"--help"}, 0, "usage: keldwyn"},
        {KELDWYN_SIM_BIN, {"--help"}, 0, "usage: keldwyn-sim"},
        {KELDWYN_GAME_BIN, {"--stage"}, 2, "--stage needs a value"},
        {KELDWYN_SIM_BIN, {"--stage"}, 2, "--stage needs a value"},
        {KELDWYN_GAME_BIN, {"--stage", ""}, 2, "--stage needs a stage index from 0, not \"\""},
        {KELDWYN_SIM_BIN, {"--stage", ""}, 2, "Invalid value \"\" for --stage"},
        {KELDWYN_GAME_BIN, {"--frames", "99999999999999999999"}, 2, "--frames needs a whole number above 0"},
        {KELDWYN_GAME_BIN,
         {"--headless", "--stage", "101"},
         2,
         "Cannot play: stage 101 (level 1) is outside the adventure, stages 0 to 100"},
        {KELDWYN_SIM_BIN,
         {"--stage", "250"},
         2,
         "Cannot play: stage 250 (level 25) is outside the adventure"},
        {KELDWYN_SIM_BIN,
         {"--stage", "1", "--summon", "100", "--every", "2"},
         2,
         "--summon needs the id of a Human soldier (1, 2, 3, 4), not 100"},
        {KELDWYN_GAME_BIN, {"--fast"}, 2, "Unknown argument \"--fast\""},
        {KELDWYN_GAME_BIN, {"--size"}, 2, "--size needs a value"},
        {KELDWYN_GAME_BIN, {"--size", "1280"}, 2, "--size needs a window size such as 1280x720"},
        {KELDWYN_GAME_BIN, {"--size", "1280x"}, 2, "not \"1280x\""},
        {KELDWYN_GAME_BIN, {"--size", "-1280x720"}, 2, "not \"-1280x720\""},
        {KELDWYN_GAME_BIN, {"--size", "1280x720px"}, 2, "not \"1280x720px\""},
        {KELDWYN_GAME_BIN, {"--size", "10x10"}, 2, "from 320x200 to 16384x16384"},
        {KELDWYN_GAME_BIN, {"--size", "99999999999x720"}, 2, "not \"99999999999x720\""},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(c.program, c.args);
        std::string args;
        for (const std::string& a : c.args)
            args += " [" + a + "]";
        // The brackets make an empty argument visible in a failure, as in " [--stage] []". The
        // checks below are EXPECTs, so one bad row does not hide the others.
        SCOPED_TRACE(std::string(c.program) + args);
        EXPECT_EQ(run.exit, c.exit) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

}  // namespace
