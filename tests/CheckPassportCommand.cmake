# `lir --passport PROJECT -o FILE`: 0 and a PDF for an example project, 1 with
# a message for a project that cannot be opened, 2 for a wrong command line.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/config)
# The program's settings file goes to a folder of the test's own.
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/config)
set(ENV{HOME} ${WORK_DIR})

function(run_lir expected_code)
  execute_process(COMMAND ${LIR} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "lir ${ARGN}: exit code ${code}, expected ${expected_code}\n${out}\n${err}")
  endif()
  set(last_error "${err}" PARENT_SCOPE)
endfunction()

run_lir(0 --passport ${SOURCE_DIR}/examples/two-phase-crossing.lir -o ${WORK_DIR}/two-phase.pdf)
file(READ ${WORK_DIR}/two-phase.pdf head LIMIT 4 HEX)
if(NOT head STREQUAL "25504446")
  message(FATAL_ERROR "lir --passport wrote no PDF: '${head}'")
endif()

run_lir(1 --passport ${WORK_DIR}/missing.lir -o ${WORK_DIR}/missing.pdf)
if(last_error STREQUAL "" OR EXISTS ${WORK_DIR}/missing.pdf)
  message(FATAL_ERROR "a project that cannot be opened must be told on standard error and write nothing")
endif()

run_lir(2 --passport ${SOURCE_DIR}/examples/two-phase-crossing.lir -o ${WORK_DIR}/p.txt)
run_lir(2 --passport -o ${WORK_DIR}/p.pdf)
