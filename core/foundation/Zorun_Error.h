#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace Zorun {

// The one exception class of the system: where a failure was raised (host, process,
// component), its error domain, a code local to that domain and a message. The text
// form "[<process>@<host>]:<component>:<domain>:<code>:<message>" is built once.
class Error : public std::exception {
public:
    // Stores the six fields as given.
    Error(std::string hostname, std::string processName, std::string component, std::string domain,
          std::int64_t code, std::string message);
    // Takes the host name from the machine and the process name from setProcessName,
    // or "pid(<pid>)" while none is set.
    Error(std::string component, std::string domain, std::int64_t code, std::string message);

    // The text form; never allocates.
    const char* what() const noexcept override;

    const std::string& hostname() const noexcept { return hostname_; }
    const std::string& processName() const noexcept { return processName_; }
    const std::string& component() const noexcept { return component_; }
    const std::string& domain() const noexcept { return domain_; }
    std::int64_t code() const noexcept { return code_; }
    const std::string& message() const noexcept { return message_; }

    // "The process <p> on host <h> has raised an exception in the component <c>
    // shouting <message> [<domain>:<code>]."
    std::string explained() const;

    // The record a text form describes, or nothing when the text lacks its shape.
    // A code piece that is not a 32-bit decimal number makes std::stoi throw
    // (std::invalid_argument or std::out_of_range, both with the text "stoi").
    static std::optional<Error> parse(const std::string& text);

    // Sets the process name of every record made afterwards by the short constructor.
    static void setProcessName(const std::string& name);

private:
    std::string hostname_;
    std::string processName_;
    std::string component_;
    std::string domain_;
    std::int64_t code_;
    std::string message_;
    std::string text_;
};

// The machine's host name, or "noname" when it cannot be read.
std::string hostName();

}  // namespace Zorun
