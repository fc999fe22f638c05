/*
 * Makes error records and turns them into text and back. The short constructor looks up the host
 * and process names and delegates to the long one, which stores the fields and builds the text
 * that what returns; parse cuts such a text up again. The process name is shared state behind a
 * mutex, and a record keeps its own copy, so a later change leaves existing records alone.
 */
#include "core/foundation/Zorun_Error.h"

#include "core/foundation/Zorun_ForkHold.h"
#include "core/foundation/Zorun_TextHelpers.h"

#include <mutex>
#include <unistd.h>

namespace Zorun {

namespace {

// The process-wide process name. It is set once at start-up in practice, but the
// commit-database server's threads make records while Python may call
// set_process_name, so reads and writes are serialised.
struct ProcessName {
    // Declared before forkHold, which refers to it: the hold is made after the mutex and
    // unregisters before the mutex is destroyed.
    std::mutex mutex;
    const ForkHold forkHold{mutex};
    std::optional<std::string> name;
};

ProcessName& processNameSlot() {
    static ProcessName slot;
    return slot;
}

std::string currentProcessName() {
    ProcessName& slot = processNameSlot();
    {
        // The returned copy is made while the lock is still held; a reference would be read
        // unguarded.
        const std::lock_guard lock(slot.mutex);
        if (slot.name) {
            return *slot.name;
        }
    }
    // The pid is asked for on each call, so a forked child reports its own.
    return "pid(" + std::to_string(::getpid()) + ")";
}

std::string textForm(const std::string& hostname, const std::string& processName, const std::string& component,
                     const std::string& domain, std::int64_t code, const std::string& message) {
    const std::string codeText = std::to_string(code);
    std::string text;
    // The 7 counts the separators: two brackets, the @ and four colons.
    text.reserve(hostname.size() + processName.size() + component.size() + domain.size() + codeText.size() +
                 message.size() + 7);
    text.append("[").append(processName).append("@").append(hostname).append("]:");
    text.append(component).append(":").append(domain).append(":").append(codeText).append(":").append(message);
    return text;
}

}  // namespace

std::string hostName() {
    char buffer[1024];
    if (::gethostname(buffer, sizeof buffer) != 0) {
        return "noname";
    }
    // A host name that had to be cut may come back without its terminator.
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

// Members are initialised in the order of their declaration. text_ is declared last and reads the
// members, as the parameters have been moved from by then.
Error::Error(std::string hostname, std::string processName, std::string component, std::string domain,
             std::int64_t code, std::string message)
    : hostname_(std::move(hostname)),
      processName_(std::move(processName)),
      component_(std::move(component)),
      domain_(std::move(domain)),
      code_(code),
      message_(std::move(message)),
      text_(textForm(hostname_, processName_, component_, domain_, code_, message_)) {}

Error::Error(std::string component, std::string domain, std::int64_t code, std::string message)
    : Error(hostName(), currentProcessName(), std::move(component), std::move(domain), code, std::move(message)) {}

const char* Error::what() const noexcept { return text_.c_str(); }

std::string Error::explained() const {
    return "The process " + processName_ + " on host " + hostname_ + " has raised an exception in the component " +
           component_ + " shouting " + message_ + " [" + domain_ + ":" + std::to_string(code_) + "].";
}

std::optional<Error> Error::parse(const std::string& text) {
    std::vector<std::string> pieces = split(text, ':');
    if (pieces.size() < 5) {
        return std::nullopt;
    }
    const std::string& origin = pieces[0];
    if (origin.size() < 2 || origin.front() != '[' || origin.back() != ']') {
        return std::nullopt;
    }
    std::vector<std::string> names = split(std::string_view(origin).substr(1, origin.size() - 2), '@');
    // A further @ in the process or host name makes the split ambiguous, so such a text is
    // refused.
    if (names.size() != 2) {
        return std::nullopt;
    }
    const int code = std::stoi(pieces[3]);
    // The message may itself hold colons, so everything from the fifth piece on is joined again:
    // in "[p@h]:c:d:7:a:b" the message is "a:b".
    std::vector<std::string> messagePieces(std::make_move_iterator(pieces.begin() + 4),
                                           std::make_move_iterator(pieces.end()));
    // The text has the process before the host, the constructor the host before the process, hence
    // names[1] first.
    return Error(std::move(names[1]), std::move(names[0]), std::move(pieces[1]), std::move(pieces[2]), code,
                 join(messagePieces, ":"));
}

void Error::setProcessName(const std::string& name) {
    ProcessName& slot = processNameSlot();
    const std::lock_guard lock(slot.mutex);
    slot.name = name;
}

}  // namespace Zorun
