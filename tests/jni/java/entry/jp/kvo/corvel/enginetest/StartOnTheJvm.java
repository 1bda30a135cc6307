// Loads libyarrowfell.so the way the app does (System.loadLibrary) and starts
// the game through the renderer's natives on the headless backend: a new
// player must land in the tutorial. Arguments: the asset folder, a save path.
// Exits 0 when every check holds, 1 otherwise, naming each failed check.
package jp.kvo.corvel.enginetest;

import jp.kvo.corvel.engine.YarrowfellHeadless;
import jp.kvo.corvel.engine.YarrowfellRenderer;

public final class StartOnTheJvm {
    private static int passed;
    private static int failed;

    private StartOnTheJvm() {}

    private static void check(boolean ok, String what) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAILED: " + what);
        }
    }

    // The game belongs to this (the main) thread, which started it. Four
    // other threads at once get nothing done: no frames, no screen name, no
    // second install, no pause. Run unrefused, four steppers wreck the heap.
    private static void checkOtherThreadsAreRefused(String[] args) {
        final int threads = 4;
        final String[] screens = new String[threads];
        final boolean[] installs = new boolean[threads];
        Thread[] workers = new Thread[threads];
        for (int i = 0; i < threads; i++) {
            final int n = i;
            workers[i] = new Thread(() -> {
                YarrowfellHeadless.step(200);
                screens[n] = YarrowfellHeadless.runningScreen();
                installs[n] = YarrowfellHeadless.install(args[0], args[1]);
                YarrowfellRenderer.nativeOnPause();
            });
        }
        for (Thread t : workers) t.start();
        for (Thread t : workers) {
            try {
                t.join();
            } catch (InterruptedException e) {
                check(false, "interrupted while waiting for a worker thread");
            }
        }
        for (int i = 0; i < threads; i++) {
            check(screens[i] == null, "another thread gets no screen name, got " + screens[i]);
            check(!installs[i], "another thread can not install");
        }
        YarrowfellHeadless.step(10);
        String still = YarrowfellHeadless.runningScreen();
        check("BattleTutorial".equals(still), "the game's own thread goes on, got " + still);
    }

    public static void main(String[] args) {
        if (args.length != 2) {
            System.out.println("usage: StartOnTheJvm ASSET_DIR SAVE_PATH");
            System.exit(2);
        }
        System.loadLibrary("yarrowfell");

        check("none".equals(YarrowfellHeadless.runningScreen()), "no screen before nativeInit");
        check(YarrowfellHeadless.install(args[0], args[1]), "the headless backend installs");
        check(!YarrowfellHeadless.install(args[0], args[1]), "a second install is refused");

        YarrowfellRenderer.nativeInit(1080, 1920);
        String first = YarrowfellHeadless.runningScreen();
        check("BattleTutorial".equals(first), "a new player starts in the tutorial, got " + first);

        YarrowfellHeadless.step(30);
        YarrowfellRenderer.nativeOnPause();
        YarrowfellRenderer.nativeOnResume();
        YarrowfellRenderer.nativeInit(1080, 1920);  // the context came back
        YarrowfellHeadless.step(30);
        String after = YarrowfellHeadless.runningScreen();
        check("BattleTutorial".equals(after), "the game goes on after a new surface, got " + after);

        checkOtherThreadsAreRefused(args);

        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
