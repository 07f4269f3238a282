#pragma once
// The main window's Program Manager commands (the Startup item). Every command opens its own
// conversation with "PROGMAN" and closes it again.
#include <string>

namespace logven::mainwin {

// Empty when the command was handed over, else the error text (UTF-8).
std::string SendProgmanCommand(const std::string& command);

std::string QuotedTitle(const std::string& title);  // the title between double quotes
std::string CreateGroupCommand(const std::string& group);
std::string AddItemCommand(const std::string& commandLine, const std::string& quotedTitle);
std::string DeleteItemCommand(const std::string& quotedTitle);

// The Startup group's name as Program Manager knows it; empty when unknown.
std::string StartupGroupName();

}  // namespace logven::mainwin
