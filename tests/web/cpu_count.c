/* Loaded into Chromium (LD_PRELOAD) by the browser benchmark when it pins the browser to a few
 * cores: the processor count every process asks for becomes the number of cores it may run on.
 *
 * taskset alone leaves the count at the machine's: Chromium's software WebGL then starts one
 * rasterising worker per core of the whole machine, all spinning on the two it may use, and a
 * frame takes several times what it takes on a real two-core machine, where it starts two.
 * With this the browser sizes its worker pools as a two-core machine would. */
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
