# The packet classes of the remote protocols, their registry table and the sample table
# of their tests, generated at build time from the one table core/packets/packets.py
# into core/packets/ of the generated folder, and compiled into the core library.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ZORUN_RPC_PACKETS_DIR "${CMAKE_CURRENT_SOURCE_DIR}/core/packets")
set(ZORUN_RPC_PACKETS_GENERATED_DIR "${ZORUN_GENERATED_DIR}/core/packets")

# The class names, read from the table at configure time; a change of the table
# configures again.
execute_process(
    COMMAND "${Python3_EXECUTABLE}" -B -c
            "import sys; sys.path.insert(0, sys.argv[1]); import packets; print(';'.join(p.className for p in packets.PACKETS))"
            "${ZORUN_RPC_PACKETS_DIR}"
    OUTPUT_VARIABLE ZORUN_RPC_PACKET_CLASSES OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ZORUN_RPC_PACKETS_DIR}/packets.py")

set(ZORUN_RPC_PACKETS_SOURCES "${ZORUN_RPC_PACKETS_GENERATED_DIR}/Zorun_RPCPacketRegistryTable.cpp")
set(ZORUN_RPC_PACKETS_HEADERS
    "${ZORUN_RPC_PACKETS_GENERATED_DIR}/Zorun_RPCPackets.h"
    "${ZORUN_RPC_PACKETS_GENERATED_DIR}/RPCPacketSamples.h")
foreach(class ${ZORUN_RPC_PACKET_CLASSES})
  list(APPEND ZORUN_RPC_PACKETS_SOURCES "${ZORUN_RPC_PACKETS_GENERATED_DIR}/Zorun_${class}.cpp")
  list(APPEND ZORUN_RPC_PACKETS_HEADERS "${ZORUN_RPC_PACKETS_GENERATED_DIR}/Zorun_${class}.h")
endforeach()

add_custom_command(
    OUTPUT ${ZORUN_RPC_PACKETS_SOURCES} ${ZORUN_RPC_PACKETS_HEADERS}
    COMMAND "${Python3_EXECUTABLE}" -B "${ZORUN_RPC_PACKETS_DIR}/generate.py" "${ZORUN_RPC_PACKETS_GENERATED_DIR}"
    DEPENDS "${ZORUN_RPC_PACKETS_DIR}/generate.py" "${ZORUN_RPC_PACKETS_DIR}/packets.py"
    COMMENT "Generating the RPC packet classes from core/packets/packets.py"
    VERBATIM)
add_custom_target(zorun_rpc_packets DEPENDS ${ZORUN_RPC_PACKETS_SOURCES} ${ZORUN_RPC_PACKETS_HEADERS})
