#include "CommitDocumentFixture.h"
#include "CommitTestSupport.h"

#include "core/commits/Zorun_CommitStateTrace.h"
#include "core/commits/Zorun_CommitStore.h"
#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_ValueProcessor.h"
#include "core/paths/Zorun_ValueProcessorTrace.h"
#include "core/paths/Zorun_ValueProcessorTraceOpcode.h"
#include "core/paths/Zorun_ValueProcessorTraced.h"
#include "core/paths/Zorun_ValueProgram.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <latch>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

// A state finds the actions of a document through its document index. Every result
// here is held against a replay written in the test that looks through every eval
// action, as evaluation is defined: from the first enabled action that sets the
// document back to index 0, each action's flag handed to the processor.
namespace Zorun::CommitTesting {
namespace {

// What has, get and trace give for one document, as text.
struct Reading {
    bool has = false;
    std::string get;
    std::string trace;

    bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Reading& reading) {
    return stream << (reading.has ? "has" : "has not") << "; get " << reading.get << "; trace " << reading.trace;
}

std::string describeProgram(const std::shared_ptr<CommitHeader>& header, const ValueProcessorTrace& trace) {
    std::string text = " [" + (header ? header->commit_id.representation() : "pending") +
                       (trace.enabled() ? " on" : " off");
    for (const auto& record : trace.opcodes()) {
        text += " " + std::to_string(static_cast<int>(record->opcode()->type()));
        if (record->exception()) {
            text += "!" + *record->exception();
        }
    }
    return text + "]";
}

std::string describeTrace(const CommitStateTrace& trace) {
    std::string text = trace.value->representation();
    for (const auto& program : trace.programs) {
        text += describeProgram(program->header, *program->trace);
    }
    return text;
}

// The state's own answers; an error of get is part of its answer.
Reading readState(const CommitState& state, const std::shared_ptr<Attachment>& attachment,
                  const std::shared_ptr<ValueKey>& key) {
    Reading reading;
    reading.has = state.has(attachment, key);
    try {
        reading.get = state.get(attachment, key)->representation();
    } catch (const Error& error) {
        reading.get = "error: " + error.message();
    }
    reading.trace = describeTrace(*state.trace(attachment, key));
    return reading;
}

// The replay through every action, in walk order.
Reading replay(const CommitEvalActions& actions, const std::shared_ptr<Attachment>& attachment,
               const std::shared_ptr<ValueKey>& key) {
    const ValueOpcodeKey opcodeKey = CommitState::opcodeKey(*attachment, *key);
    std::size_t base = 0;
    while (base < actions.size() && !(actions[base]->enabled && actions[base]->program->hasDocumentSet(opcodeKey))) {
        ++base;
    }
    Reading reading;
    reading.has = base < actions.size();
    std::shared_ptr<Value> document;
    std::shared_ptr<Value> traced;
    std::string error;
    std::string programs;
    for (std::size_t index = reading.has ? base + 1 : 0; index-- > 0;) {
        const CommitEvalAction& action = *actions[index];
        const ValueOpcodes* opcodes = action.program->opcodes(opcodeKey);
        if (opcodes == nullptr) {
            continue;
        }
        if (error.empty()) {
            try {
                ValueProcessor::process(false, action.enabled, *opcodes, document);
            } catch (const Error& raised) {
                error = raised.message();
            }
        }
        const auto trace = ValueProcessorTrace::make(action.enabled);
        ValueProcessorTraced::process(trace, *opcodes, traced);
        programs += describeProgram(action.header, *trace);
    }
    reading.get = error.empty() ? CommitState::optionalDocument(*attachment, document)->representation()
                                : "error: " + error;
    reading.trace = CommitState::optionalDocument(*attachment, traced)->representation() + programs;
    return reading;
}

constexpr std::uint8_t SessionKeys = 6;
// The number of a key no session edits.
constexpr std::uint8_t AbsentKey = 250;

// A store on a new database, the state it leaves after each step, and edits of the
// documents of numbered keys in both attachments of the fixture.
struct Session {
    explicit Session(bool readEachStep) : readEachStep(readEachStep) { store->use(database); }

    // The fixture's keys, but for 5 and 6, whose ids have two equal halves, so that
    // their documents' hashes are equal.
    std::shared_ptr<ValueKey> key(std::uint8_t number) const {
        if (number != 5 && number != 6) {
            return documents.key(number);
        }
        const char digit = static_cast<char>('0' + number);
        return documents.notes->createKey(UUId(std::string("0000000") + digit + "-0000-4000-0000-000" + digit +
                                               "00004000"));
    }

    // Runs the step and keeps the state it left; when asked, reads a document that does
    // not exist in it, which (past the first few actions) makes the state's index, so
    // that the walk of the next commit extends it.
    void step(const std::function<void()>& run) {
        run();
        states.push_back(store->state());
        if (readEachStep) {
            store->state()->has(documents.notes, key(AbsentKey));
        }
    }
    void edit(const std::function<void(CommitMutableState&)>& mutation) {
        step([&] { store->dispatch("edit", [&](const std::shared_ptr<CommitMutableState>& state) { mutation(*state); }); });
    }
    // One of the edits of a Record or a title, by number.
    void editKind(unsigned kind, std::uint8_t number) {
        used.push_back(number);
        const auto key = this->key(number);
        const auto& notes = documents.notes;
        const std::string text = "text " + std::to_string(++count);
        const UUId position("00000000-0000-4000-8000-0000000000" + std::string(1, "0123456789abcdef"[number % 16]) +
                            std::string(1, "0123456789abcdef"[count % 16]));
        edit([&](CommitMutableState& m) {
            switch (kind % 10) {
            case 0: m.set(notes, key, documents.document(text)); break;
            case 1: m.update(notes, key, Path::fromField("title"), ValueString::make(text)); break;
            case 2: {
                auto tags = ValueSet::make(TypeSet::make(TypeString::instance()));
                tags->add(ValueString::make(text));
                tags->add(ValueString::make("common"));
                m.unionInSet(notes, key, Path::fromField("tags"), tags);
                break;
            }
            case 3: {
                auto tags = ValueSet::make(TypeSet::make(TypeString::instance()));
                tags->add(ValueString::make("common"));
                m.subtractInSet(notes, key, Path::fromField("tags"), tags);
                break;
            }
            case 4: {
                auto scores = ValueMap::make(TypeMap::make(TypeString::instance(), TypeInt32::instance()));
                scores->set(ValueString::make(text), ValueInt32::make(static_cast<std::int32_t>(count)));
                m.unionInMap(notes, key, Path::fromField("scores"), scores);
                break;
            }
            case 5: m.insertInXArray(notes, key, Path::fromField("lines"), UUId(), position, ValueString::make(text)); break;
            // A position that may never have been inserted: the replay raises.
            case 6: m.updateInXArray(notes, key, Path::fromField("lines"), position, ValueString::make(text)); break;
            case 7: m.removeInXArray(notes, key, Path::fromField("lines"), position); break;
            case 8: m.set(documents.titles, key, ValueString::make(text)); break;
            default:
                m.set(notes, key, documents.document(text));
                m.set(documents.titles, key, ValueString::make(text));
                break;
            }
        });
    }
    CommitId commitAt(std::size_t index) const { return states[index]->commitId(); }

    // Every state kept, and two states of a new facade at its commit (full walks),
    // read for every key edited and one never edited, in both attachments, against the
    // replay: one read as it comes, the other after a read of the absent key, which
    // makes its index first.
    void expectAsReplay() const {
        std::vector<std::uint8_t> numbers = used;
        numbers.push_back(AbsentKey);
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        for (std::size_t index = 0; index < states.size(); ++index) {
            const auto fresh = CommitDatabase::make(database->commitDatabasing())->state(commitAt(index));
            const auto indexed = CommitDatabase::make(database->commitDatabasing())->state(commitAt(index));
            indexed->has(documents.titles, key(AbsentKey));
            for (const auto& state : {states[index], fresh, indexed}) {
                SCOPED_TRACE("state " + std::to_string(index) +
                             (state == fresh ? " (new)" : state == indexed ? " (new, indexed)" : ""));
                const CommitEvalActions& actions = state->evalActions();
                for (const auto& attachment : {documents.notes, documents.titles}) {
                    auto existing = ValueSet::make(attachment->keysType());
                    for (const std::uint8_t number : numbers) {
                        SCOPED_TRACE((attachment == documents.notes ? "notes " : "titles ") + std::to_string(number));
                        const auto key = attachment->createKey(this->key(number)->instanceId());
                        const Reading read = readState(*state, attachment, key);
                        EXPECT_EQ(read, replay(actions, attachment, key));
                        if (read.has) {
                            existing->add(key);
                        }
                    }
                    EXPECT_EQ(state->keys(attachment)->representation(), existing->representation());
                }
            }
        }
    }

    const bool readEachStep;
    const CommitDocuments documents;
    const std::shared_ptr<CommitDatabase> database = documents.database();
    const std::shared_ptr<CommitStore> store = CommitStore::make();
    std::vector<std::shared_ptr<CommitState>> states;
    // The numbers of the keys edited.
    std::vector<std::uint8_t> used;
    std::size_t count = 0;
};

// A session of random steps: edits, undo and redo, Disable and Enable of older commits
// (of Disable commits too), lines started on older commits, and merges.
void randomSession(Session& session, unsigned seed) {
    std::mt19937 random(seed);
    const auto below = [&random](std::size_t size) { return static_cast<std::size_t>(random() % size); };
    for (int step = 0; step < 60; ++step) {
        const unsigned kind = session.states.empty() ? 0 : random() % 16;
        if (kind < 10) {
            session.editKind(static_cast<unsigned>(random()), static_cast<std::uint8_t>(1 + below(SessionKeys)));
        } else if (kind == 10) {
            session.step([&] { session.store->undo(); });
        } else if (kind == 11) {
            session.step([&] { session.store->redo(); });
        } else if (kind == 12) {
            const CommitId target = session.commitAt(below(session.states.size()));
            session.step([&] { session.store->dispatchEnableCommit(target, random() % 2 == 0); });
        } else if (kind == 13) {
            const CommitId older = session.commitAt(below(session.states.size()));
            session.step([&] { session.store->useCommit(older); });
        } else {
            const CommitId target = session.commitAt(below(session.states.size()));
            const CommitId current = session.store->state()->commitId();
            if (target.isValid() && target != current && session.database->isMergeable(current, target)) {
                session.step([&] { session.store->mergeCommit(target); });
            }
        }
    }
}

TEST(CommitDocumentIndex, StatesReadAsTheReplayThroughEveryAction) {
    const std::vector<std::pair<std::string, std::function<void(Session&)>>> shapes = {
        {"a new document each commit",
         [](Session& s) {
             for (std::uint8_t number = 1; number <= 60; ++number) {
                 s.editKind(number % 2 == 0 ? 0 : 8, number);
             }
         }},
        {"one document edited by many commits, set again late",
         [](Session& s) {
             for (unsigned kind = 0; kind < 60; ++kind) {
                 s.editKind(kind == 50 ? 0 : kind % 8, 1);
             }
         }},
        {"edits undone, redone and disabled, a document set then undone",
         [](Session& s) {
             s.editKind(0, 1);
             s.editKind(5, 1);
             s.editKind(2, 1);
             s.step([&] { s.store->undo(); });
             s.step([&] { s.store->undo(); });
             s.step([&] { s.store->redo(); });
             s.editKind(0, 2);
             s.editKind(1, 2);
             s.step([&] { s.store->undo(); });
             s.step([&] { s.store->undo(); });
             s.editKind(9, 3);
             s.step([&] { s.store->dispatchEnableCommit(s.commitAt(0), false); });
             s.step([&] { s.store->undo(); });
             s.step([&] { s.store->dispatchEnableCommit(s.commitAt(1), false); });
             s.editKind(5, 1);
         }},
        {"two lines merged",
         [](Session& s) {
             s.editKind(0, 1);
             s.editKind(8, 2);
             const CommitId fork = s.commitAt(1);
             s.editKind(1, 1);
             s.editKind(5, 1);
             const CommitId line = s.commitAt(3);
             s.step([&] { s.store->useCommit(fork); });
             s.editKind(2, 1);
             s.editKind(0, 3);
             s.step([&] { s.store->mergeCommit(line); });
             s.editKind(4, 1);
             s.step([&] { s.store->dispatchEnableCommit(s.commitAt(8), false); });
         }},
        {"random sessions",
         [](Session& s) {
             for (const unsigned seed : {1u, 2u, 3u}) {
                 randomSession(s, seed);
             }
         }},
    };
    {
        const Session session(false);
        const auto& notes = *session.documents.notes;
        ASSERT_EQ(CommitState::opcodeKey(notes, *session.key(5)).hash(),
                  CommitState::opcodeKey(notes, *session.key(6)).hash());
    }
    for (const auto& [name, shape] : shapes) {
        for (const bool readEachStep : {true, false}) {
            SCOPED_TRACE(name + (readEachStep ? ", read after each step" : ", read at the end"));
            Session session(readEachStep);
            shape(session);
            session.expectAsReplay();
        }
    }
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A history of the titles of new keys, set by the commits in equal shares, and the keys.
struct NewTitles {
    NewTitles(std::size_t titles, std::size_t commits) {
        auto state = database->state(CommitId::invalid());
        for (std::size_t commit = 0; commit < commits; ++commit) {
            const auto mutable_ = CommitMutableState::make(state);
            for (std::size_t title = 0; title < titles / commits; ++title) {
                keys.push_back(documents.titles->createKey());
                mutable_->set(documents.titles, keys.back(), ValueString::make("title " + std::to_string(keys.size() - 1)));
            }
            state = database->state(database->commitMutations("titles", mutable_));
        }
        last = state->commitId();
    }

    const CommitDocuments documents;
    const std::shared_ptr<CommitDatabase> database = documents.database();
    std::vector<std::shared_ptr<ValueKey>> keys;
    CommitId last;
};

// The processor time of the gets of every document of a state a new facade made at
// the last commit, the best of three.
double readEveryDocument(const NewTitles& history) {
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < 3; ++round) {
        const auto state = CommitDatabase::make(history.database->commitDatabasing())->state(history.last);
        const double start = threadSeconds();
        for (const auto& key : history.keys) {
            state->get(history.documents.titles, key);
        }
        best = std::min(best, threadSeconds() - start);
    }
    return best;
}

// The documents of 8,000 commits, one each, read in about the time of as many set by
// one commit: a look through every action for each document would take hundreds of
// times as long. The bound leaves room for the caches and for noise.
TEST(CommitDocumentIndex, ReadingEveryDocumentCostsLittleMoreForALongerHistory) {
    constexpr std::size_t Titles = 8000;
    const double oneCommit = readEveryDocument(NewTitles(Titles, 1));
    const double oneEach = readEveryDocument(NewTitles(Titles, Titles));
    EXPECT_LT(oneEach, 8 * oneCommit) << "one commit: " << oneCommit << " s, one commit each: " << oneEach << " s";
}

// Threads that read one new state at once find every document: the first to need the
// index makes it, and each of the others uses the one published (or publishes its own
// first; both are whole).
TEST(CommitDocumentIndex, ThreadsReadingOneNewStateFindEveryDocument) {
    const NewTitles history(300, 300);
    for (int round = 0; round < 4; ++round) {
        const auto state = CommitDatabase::make(history.database->commitDatabasing())->state(history.last);
        constexpr int Threads = 4;
        std::latch start(Threads);
        std::vector<std::size_t> found(Threads, 0);
        std::vector<std::thread> threads;
        for (int thread = 0; thread < Threads; ++thread) {
            threads.emplace_back([&, thread] {
                start.arrive_and_wait();
                for (std::size_t index = 0; index < history.keys.size(); ++index) {
                    const auto key = CommitState::opcodeKey(*history.documents.titles, *history.keys[index]);
                    const auto title = state->evaluate(key);
                    found[thread] += state->hasDocumentSet(key) && title &&
                                     ValueString::cast(title)->text() == "title " + std::to_string(index);
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(found, std::vector<std::size_t>(Threads, history.keys.size()));
    }
}

}  // namespace
}  // namespace Zorun::CommitTesting
