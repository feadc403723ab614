# Writes the site's service worker from its template: every file of the site
# (but the worker itself) with its SHA-256, and a cache named after them all.
#   cmake -DSITE=DIR -DTEMPLATE=sw.js.in -DVERSION=1.0.0 -DCOMMIT=... -P service_worker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(entries)
set(all)
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} sha256)
    list(APPEND entries "    ['${file}', '${sha256}'],")
    string(APPEND all "${file} ${sha256}\n")
endforeach()
list(JOIN entries "\n" FILES)
string(SHA256 DIGEST "${all}")
string(SUBSTRING ${DIGEST} 0 16 DIGEST)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
