/* Forks as Wine's services.exe does to start a service, while other threads
 * of it start threads and map memory: each child forks once more and exits,
 * and the parent waits for it. Prints how many forks are done, every 100, so
 * that a run that stops making progress shows where. */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

static void *do_nothing(void *unused)
{
	return unused;
}

static void *churn(void *unused)
{
	for (;;) {
		pthread_t thread;
		if (pthread_create(&thread, NULL, do_nothing, NULL) == 0)
			pthread_join(thread, NULL);
		void *memory = mmap(NULL, 1 << 20, PROT_READ | PROT_WRITE,
				    MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
		if (memory != MAP_FAILED)
			munmap(memory, 1 << 20);
	}
	return unused;
}

int main(int argc, char **argv)
{
	int forks = argc > 1 ? atoi(argv[1]) : 1000;
	pthread_t threads[3];
	for (int i = 0; i < 3; i++)
		if (pthread_create(&threads[i], NULL, churn, NULL) != 0)
			return 2;
	for (int done = 1; done <= forks; done++) {
		pid_t child = fork();
		if (child < 0)
			return 2;
		if (child == 0) {
			if (fork() == 0)
				_exit(0);
			_exit(0);
		}
		if (waitpid(child, NULL, 0) != child)
			return 2;
		if (done % 100 == 0) {
			printf("%d\n", done);
			fflush(stdout);
		}
	}
	return 0;
}
