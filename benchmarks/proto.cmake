# protoc's own classes for the login reply, as the yardstick of proto_bench.cpp.

set(schema ${CMAKE_SOURCE_DIR}/src/proto/schema)
set(output ${CMAKE_CURRENT_BINARY_DIR}/libprotobuf)

# They are slow to compile, so only login.proto and what it imports are generated.
set(pending login)
set(topics)
while(pending)
  list(POP_FRONT pending topic)
  if(NOT topic IN_LIST topics)
    list(APPEND topics ${topic})
    file(STRINGS ${schema}/${topic}.proto imports REGEX "^import ")
    string(REGEX MATCHALL "[a-z_]+\\.proto" imports "${imports}")
    list(TRANSFORM imports REPLACE "\\.proto" "")
    list(APPEND pending ${imports})
  endif()
endwhile()
list(TRANSFORM topics REPLACE ".+" "${schema}/\\0.proto" OUTPUT_VARIABLE inputs)
list(TRANSFORM topics REPLACE ".+" "${output}/\\0.pb.cc" OUTPUT_VARIABLE classes)

add_custom_command(
  OUTPUT ${classes}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${output}
  COMMAND ${TORVANE_PROTOC} -I ${schema} --cpp_out ${output} ${inputs}
  DEPENDS ${inputs}
  COMMENT "Generating libprotobuf's classes")

add_library(libprotobuf_classes STATIC ${classes})
target_include_directories(libprotobuf_classes SYSTEM PUBLIC ${output})
# Without NDEBUG libprotobuf checks every text for UTF-8 and logs, which no release does.
target_compile_definitions(libprotobuf_classes PRIVATE NDEBUG)
target_compile_options(libprotobuf_classes PRIVATE -w)
torvane_use_packages(libprotobuf_classes protobuf)
target_link_libraries(torvane-bench PRIVATE libprotobuf_classes)
