/* Loaded into Chromium (LD_PRELOAD) by the browser benchmark when it pins the browser to a few
 * cores: the processor count every process asks for becomes the number of cores it may run on.
 *
 * taskset alone leaves the count at the machine's: on a 15-core machine pinned to two cores,
 * Chromium's software WebGL starts fifteen rasterising workers where a two-core machine starts
 * two, and the browser's other pools are sized for fifteen too. With this the pinned browser
 * sets itself up as a two-core machine would. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <sys/sysinfo.h>
#include <unistd.h>

static int allowed_cores(void) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return -1;
    return CPU_COUNT(&set);
}

long sysconf(int name) {
    static long (*real_sysconf)(int);
    if (name == _SC_NPROCESSORS_ONLN || name == _SC_NPROCESSORS_CONF) {
        int n = allowed_cores();
        if (n > 0) return n;
    }
    if (!real_sysconf) real_sysconf = (long (*)(int))dlsym(RTLD_NEXT, "sysconf");
    return real_sysconf(name);
}

int get_nprocs(void) {
    int n = allowed_cores();
    return n > 0 ? n : 1;
}

int get_nprocs_conf(void) { return get_nprocs(); }
