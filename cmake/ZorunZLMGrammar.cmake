# The ZLM lexer, parser, contexts and listener interface, generated at build time from
# zlm/parser/ZLM.g4 into zlm/parser/ of the generated folder by the antlr4 tool, and
# compiled once as a library of their own (outside the unity batches) against the
# ANTLR 4 C++ runtime.
find_package(antlr4-runtime REQUIRED)
find_program(ZORUN_ANTLR4 antlr4 REQUIRED)

set(ZORUN_ZLM_GRAMMAR "${CMAKE_CURRENT_SOURCE_DIR}/zlm/parser/ZLM.g4")
set(ZORUN_ZLM_GENERATED_DIR "${ZORUN_GENERATED_DIR}/zlm/parser")
set(ZORUN_ZLM_GENERATED_SOURCES
    "${ZORUN_ZLM_GENERATED_DIR}/ZLMLexer.cpp"
    "${ZORUN_ZLM_GENERATED_DIR}/ZLMParser.cpp"
    "${ZORUN_ZLM_GENERATED_DIR}/ZLMListener.cpp"
    "${ZORUN_ZLM_GENERATED_DIR}/ZLMBaseListener.cpp")
set(ZORUN_ZLM_GENERATED_HEADERS
    "${ZORUN_ZLM_GENERATED_DIR}/ZLMLexer.h"
    "${ZORUN_ZLM_GENERATED_DIR}/ZLMParser.h"
    "${ZORUN_ZLM_GENERATED_DIR}/ZLMListener.h"
    "${ZORUN_ZLM_GENERATED_DIR}/ZLMBaseListener.h")

# The runtime's umbrella header includes the reader of interpreter data, whose header
# clang refuses (a const member left without initializer); nothing here uses it. A copy
# of the umbrella without that line is put beside the generated code, which finds it
# first, as do the sources that include <antlr4-runtime.h>. It is written only when it
# changes, so that configuring again does not make those sources compile again.
file(READ "${ANTLR4_INCLUDE_DIR}/antlr4-runtime.h" ZORUN_ANTLR4_UMBRELLA)
string(REPLACE "#include \"misc/InterpreterDataReader.h\"" "" ZORUN_ANTLR4_UMBRELLA "${ZORUN_ANTLR4_UMBRELLA}")
set(ZORUN_ANTLR4_UMBRELLA_COPY "${ZORUN_ZLM_GENERATED_DIR}/antlr4-runtime.h")
set(ZORUN_ANTLR4_UMBRELLA_WRITTEN "")
if(EXISTS "${ZORUN_ANTLR4_UMBRELLA_COPY}")
  file(READ "${ZORUN_ANTLR4_UMBRELLA_COPY}" ZORUN_ANTLR4_UMBRELLA_WRITTEN)
endif()
if(NOT ZORUN_ANTLR4_UMBRELLA_WRITTEN STREQUAL ZORUN_ANTLR4_UMBRELLA)
  file(WRITE "${ZORUN_ANTLR4_UMBRELLA_COPY}" "${ZORUN_ANTLR4_UMBRELLA}")
endif()

add_custom_command(
    OUTPUT ${ZORUN_ZLM_GENERATED_SOURCES} ${ZORUN_ZLM_GENERATED_HEADERS}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${ZORUN_ZLM_GENERATED_DIR}"
    COMMAND "${ZORUN_ANTLR4}" -Dlanguage=Cpp -package Zorun::ZLMP -listener -no-visitor
            -Xexact-output-dir -o "${ZORUN_ZLM_GENERATED_DIR}" "${ZORUN_ZLM_GRAMMAR}"
    DEPENDS "${ZORUN_ZLM_GRAMMAR}"
    COMMENT "Generating the ZLM lexer and parser from ZLM.g4"
    VERBATIM)

add_library(zorun_zlm_grammar STATIC ${ZORUN_ZLM_GENERATED_SOURCES})
set_target_properties(zorun_zlm_grammar PROPERTIES UNITY_BUILD OFF)
target_include_directories(zorun_zlm_grammar SYSTEM PUBLIC "${ZORUN_ZLM_GENERATED_DIR}" "${ANTLR4_INCLUDE_DIR}")
# The generated lexer fills std::string tables from u8 literals, which C++20 would make
# char8_t; the headers it exports need no such flag.
target_compile_options(zorun_zlm_grammar PRIVATE -fno-char8_t -w)
target_link_libraries(zorun_zlm_grammar PUBLIC antlr4_shared)
