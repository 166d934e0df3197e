/*
 * Sets up a folder with a built program and its library, runs the program there, and rewrites
 * service tables to point at a local server. The presence of the Windows library in the build
 * folder decides file names, the library argument and the way of launching. Setup steps throw when
 * a tool fails, whereas Run hands its result back unchecked for the test to judge.
 */
#include "export/built_programs.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "support/schemas.h"

namespace tarvo::test {
namespace {

bool WindowsBuild() { return Exists(BuildPath("Tarvo.DFe.dll")); }

std::string ProgramName(std::string_view program) { return std::string(program) + (WindowsBuild() ? ".exe" : ""); }

void Check(const ToolResult& result, const std::string& what) {
  if (result.status != 0) throw std::runtime_error(what + ": " + result.err);
}

}  // namespace

std::string BuiltProgramsUnavailable() {
  if (WindowsBuild() && !UnderWine()) return "the built programs are run under Wine only";
  return {};
}

// The initialiser of program_ uses folder_, so folder_ must stay declared before it in the class.
HostFolder::HostFolder(std::string_view program) : program_(folder_.File(ProgramName(program))) {
  Check(RunTool({"cp", "-r", BuildPath(ProgramName(program)),
                 BuildPath(WindowsBuild() ? "Tarvo.DFe.dll" : "libTarvo.DFe.so"), BuildPath("Report"), Path()}),
        "cp");
}

void HostFolder::CopySchemas() const {
  // Copied, not linked: under Wine a link to a folder reads as the folder itself, and removing the host folder
  // would remove what it points to.
  Check(RunTool({"mkdir", "-p", File("Schemas")}), "mkdir");
  for (const char* family : {"CTe", "MDFe"}) {
    // The L option follows links inside the schema folder too, so only real files arrive.
    Check(RunTool({"cp", "-rL", SchemaFolder() + "/" + family, File("Schemas")}), "cp");
  }
}

std::string HostFolder::LibraryArgument() const { return WindowsBuild() ? "Tarvo.DFe.dll" : File("libTarvo.DFe.so"); }

ToolResult HostFolder::Run(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) const {
  // The order is fixed by env: its options first, then the NAME=value items, then the command.
  // Under Wine the script and its run argument come before the program.
  std::vector<std::string> command{"env"};
  if (!WindowsBuild()) command.insert(command.end(), {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"});
  command.insert(command.end(), environment.begin(), environment.end());
  if (WindowsBuild()) command.insert(command.end(), {SourcePath("tools/wine.sh"), "run"});
  command.push_back(program_);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunTool(command);
}

std::string ServiceTableFor(std::string_view resource, const std::string& base) {
  std::istringstream lines(ReadBytes(SourcePath("resources/" + std::string(resource))));
  // Keys cannot contain a semicolon or an opening bracket, so comments and section headings pass
  // through unchanged, as does an address without a path.
  static const std::regex address(R"(^([^=;\[]+)=https?://[^/\s]+(/\S*)\s*$)");
  std::string table;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch found;
    if (std::regex_match(line, found, address)) {
      const std::string key = found[1];
      // For key K and path /ws/a the line becomes K=, the base, then /ws/a. The matches point into
      // line, so both are read before it is assigned.
      line = key + "=" + (key.starts_with("URL-") ? std::string("https://localhost") : base) + found[2].str();
    }
    table += line + "\n";
  }
  return table;
}

}  // namespace tarvo::test
