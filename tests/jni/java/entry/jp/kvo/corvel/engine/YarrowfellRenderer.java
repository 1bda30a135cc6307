// The natives of our engine's Java renderer that libyarrowfell.so exports, as
// the host declares them; the real renderer class calls them from its surface
// and life-cycle callbacks.
package jp.kvo.corvel.engine;

public final class YarrowfellRenderer {
    private YarrowfellRenderer() {}

    public static native void nativeInit(int width, int height);

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
