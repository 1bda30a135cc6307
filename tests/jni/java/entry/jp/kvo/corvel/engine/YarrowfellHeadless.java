// The headless backend of the library on this machine: set up, frames, and
// the name of the running screen.
package jp.kvo.corvel.engine;

public final class YarrowfellHeadless {
    private YarrowfellHeadless() {}

    public static native boolean install(String assetDir, String savePath);

    public static native void step(int frames);

    public static native String runningScreen();
}
