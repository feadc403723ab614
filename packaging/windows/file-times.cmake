# Run by CPack once the files are installed into its staging folder and
# before the installer or the zip is made of them: with SOURCE_DATE_EPOCH
# set, every file and folder there gets that time, which NSIS keeps for each
# installed file and the zip for each entry. Without it the times stay.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH}
        ${CPACK_TEMPORARY_INSTALL_DIRECTORY} ${staged}
    COMMAND_ERROR_IS_FATAL ANY)
